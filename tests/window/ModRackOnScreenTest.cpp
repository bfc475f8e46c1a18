// The modulation rack in an editor on screen: pictures of the rack and of its menus.

#include "gui/rack/AddComp.h"
#include "gui/rack/ModAddMenuContent2.h"
#include "gui/modulation/rack/Mod_CenterContent.h"
#include "gui/modulation/rack/Mod_MainPanel.h"
#include "gui/modulation/parts/Mod_UnitPanelBase.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>

namespace
{
class ModRackOnScreen : public OnScreenEditor
{
protected:
    void SetUp() override
    {
        OnScreenEditor::SetUp();

        // Menus close when the plug-in's windows lose the focus; there is no window manager to give it.
        editor->getPeer()->grabFocus();
        ASSERT_TRUE (MessagePump::runUntil ([this] { return editor->getPeer()->isFocused(); }, 3000));
    }

    Mod_MainPanel& rack() { return editor->getMainPanel()->modRack; }
    Mod_CenterContent& content() { return rack().content; }

    /** The first component of a class below a parent, depth first. */
    template <typename Wanted>
    static Wanted* findBelow (juce::Component& parent)
    {
        for (auto* child : parent.getChildren())
        {
            if (auto* found = dynamic_cast<Wanted*> (child))
                return found;
            if (auto* found = findBelow<Wanted> (*child))
                return found;
        }
        return nullptr;
    }

    /** The menu window that a rack menu opened inside the editor's background. */
    juce::Component* openMenuWindow()
    {
        juce::Component* window = nullptr;
        MessagePump::runUntil ([&]
        {
            for (auto* child : editor->getBackground().getChildren())
                if (child->isShowing() && child->getWidth() > 0)
                    window = child;
            return window != nullptr;
        }, 3000);
        return window;
    }
};
} // namespace

TEST_F (ModRackOnScreen, TheRackShowsItsUnitsScrolledMinimisedAndOff)
{
    loadModRack ("MOD:10 91 130 170 330 250 420 530 20");
    processor.modmain.getChildWithName ("M_C0_").setProperty ("M_C0_a0", false, nullptr);
    MessagePump::run (150);

    ASSERT_EQ (content().getNumPlaces(), 9);
    EXPECT_EQ (content().getUnitAt (1)->getWidth(), 22);
    EXPECT_FALSE (content().getUnitAt (2)->powerButton.getToggleState());

    rack().viewport.setViewPosition (60, 0);
    MessagePump::run (50);
    EXPECT_EQ (rack().viewport.getViewPositionX(), 60);

    savePanelPng (*editor, "mod-rack-editor.png");
    savePanelPng (rack(), "mod-rack.png");
}

TEST_F (ModRackOnScreen, AClickOnASlotOpensTheAddMenuAndAPickInsertsTheUnit)
{
    loadModRack ("MOD:10");

    auto* slot = content().getInsertSlot (1);
    ASSERT_NE (slot, nullptr);
    sendMouse (*slot, slot->getLocalBounds().getCentre(), juce::ModifierKeys::leftButtonModifier);
    sendMouse (*slot, slot->getLocalBounds().getCentre());

    auto* window = openMenuWindow();
    ASSERT_NE (window, nullptr);
    auto* menu = findBelow<ModAddMenuContent2> (*window);
    ASSERT_NE (menu, nullptr);

    // 35 % of the editor background's width and half its height.
    EXPECT_EQ (menu->getWidth(), 334);
    EXPECT_EQ (menu->getHeight(), 288);
    EXPECT_FALSE (menu->buttons[0].isEnabled());
    EXPECT_TRUE (menu->buttons[9].isEnabled());
    savePanelPng (*window, "mod-add-menu.png");

    // Picked at once: without a window manager, a busy machine can pass the focus around slowly
    // enough for the menu to close itself before a posted click arrives.
    ASSERT_TRUE (menu->buttons[9].onClick != nullptr);
    menu->buttons[9].onClick();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return content().findUnit (9) != nullptr; }, 3000));
    EXPECT_TRUE (MessagePump::runUntil ([this] { return processor.modmain.getProperty ("M_Z0_b0").toString() == "MOD:10 100"; },
                                        2000))
        << processor.modmain.getProperty ("M_Z0_b0").toString();
    EXPECT_EQ (findBelow<ModAddMenuContent2> (editor->getBackground()), nullptr);
}

TEST_F (ModRackOnScreen, TheRackMenuOpensBesideItsButton)
{
    loadModRack ("MOD:10 90");

    rack().sidePanel.showRackMenu();
    auto* window = openMenuWindow();
    ASSERT_NE (window, nullptr);

    // At least 6 % of the background's width.
    EXPECT_GE (window->getWidth(), 57);
    savePanelPng (*window, "mod-rack-menu.png");
}
