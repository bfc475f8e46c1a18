// A unit's right-click menu with its Preset submenu, and the overwrite question of its "Save",
// shown in the editor's window; the pictures are left in TestArtefacts::folder().

#include "gui/modulation/rack/ModUnitPanelFactory.h"
#include "gui/controls/KwOverWritePresetWndw.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/TestArtefacts.h"
#include "tests/support/TempFolder.h"

namespace
{
// Places a single unit panel in the editor's main panel and tries its right-click menu, its
// overwrite question and its dragging. The fixture owns the panel and a temporary preset folder,
// which the processor is pointed to as its preset location. Mouse and key events are sent straight
// to the components, and the tests then run the message loop until a menu, a call-out box or a
// drag appears or ends. Menus need the editor to hold the keyboard focus, so SetUp does not finish
// without it.
class UnitMenuOnScreen : public OnScreenEditor
{
protected:
    void prepareProcessor() override
    {
        // The names cover a file at the top, files one and two folders deep, and an extension in
        // capitals. The menu test expects all five to be listed.
        for (auto name : { "Bass/Deep.mlfo", "Bass/Sub/Wide.mlfo", "Pads/Slow.mlfo", "Init.mlfo", "Soft.MLFO" })
        {
            root.getChildFile (name).getParentDirectory().createDirectory();
            root.getChildFile (name).replaceWithText ("<Preset/>");
        }
        processor.modPresetLocation = root.getFullPathName();
    }

    void SetUp() override
    {
        // The base class goes first, because the lines below already use its editor.
        OnScreenEditor::SetUp();
        unit->attachToState (processor.modmain, &stateBinder);
        editor->getMainPanel()->addAndMakeVisible (*unit);
        unit->setBounds (40, 395, 128, 161);

        // Menus close when the plug-in's windows lose the focus; there is no window manager to give it.
        editor->getPeer()->grabFocus();
        ASSERT_TRUE (MessagePump::runUntil ([this] { return editor->getPeer()->isFocused(); }, 3000));
    }

    void TearDown() override
    {
        // The fixture owns the unit and the main panel only shows it, so it is taken out before
        // the base class tears down. removeChildComponent does not delete it.
        editor->getMainPanel()->removeChildComponent (unit.get());
        OnScreenEditor::TearDown();
    }

    /** The menu windows the editor holds, in the order they opened. */
    juce::Array<juce::Component*> menuWindows() const
    {
        // Menu windows are recognised by elimination: showing children of the editor that are not
        // the main panel, a KwBgComp or the overwrite question, and are taller than 30 pixels.
        juce::Array<juce::Component*> windows;
        for (auto* child : editor->getChildren())
            if (child != editor->getMainPanel() && child->isShowing() && dynamic_cast<KwBgComp*> (child) == nullptr
                && dynamic_cast<KwOverWritePresetWndw*> (child) == nullptr && child->getHeight() > 30)
                windows.add (child);
        return windows;
    }

    void saveEditor (const juce::String& name)
    {
        // A failed ASSERT returns only from this helper; the calling test carries on, marked as
        // failed.
        ASSERT_TRUE (TestArtefacts::savePng (editor->createComponentSnapshot (editor->getLocalBounds()), name));
    }

    // The order of these members matters: root refers into presets, so presets must be built
    // first. Destruction runs backwards, so the unit goes before the folder does.
    TempFolder presets { "kwcorvel-window-unit-presets" };
    const juce::File& root = presets.root;
    std::unique_ptr<Mod_UnitPanelBase> unit = ModUnitPanelFactory::create (0, nullptr);
};
} // namespace

TEST_F (UnitMenuOnScreen, RightClickOpensTheUnitMenuWithItsPresetSubmenu)
{
    unit->currentUnitPresetFile = root.getChildFile ("Bass/Sub/Wide.mlfo").getFullPathName();

    const juce::Point<int> onTitle (10, 80);
    // The first call presses the right button and the second, with no button held, releases it.
    sendMouse (*unit, onTitle, juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    sendMouse (*unit, onTitle);
    ASSERT_TRUE (MessagePump::runUntil ([this] { return menuWindows().size() == 1; }, 3000));

    // The pointer leaves the menu, so only the keys move the highlight: onto "Preset", then into it.
    auto* menu = menuWindows()[0];
    juce::Desktop::setMousePosition (menu->getScreenBounds().getBottomRight() + juce::Point<int> (40, 40));
    MessagePump::run (60);
    // The keys are handed to the menu directly, so they do not depend on where the window system
    // sends key presses.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::rightKey));
    ASSERT_TRUE (MessagePump::runUntil ([this] { return menuWindows().size() == 2; }, 3000));
    MessagePump::run (60);

    // Five includes "Soft.MLFO" and the files in nested folders, so the listing ignores the case
    // of the extension and searches subfolders.
    EXPECT_EQ (unit->unitPresetFiles.size(), 5);
    EXPECT_EQ (&menu->getLookAndFeel(), &*unit->popupMenuLook);
    saveEditor ("unit-menu.png");

    juce::PopupMenu::dismissAllActiveMenus();
    // The menu uses a look that belongs to the unit, so the test waits until it has gone before
    // the fixture is taken down.
    ASSERT_TRUE (MessagePump::runUntil ([this] { return menuWindows().isEmpty(); }, 3000));
}

TEST_F (UnitMenuOnScreen, SaveOverAListedPresetAsksInACallOut)
{
    // Init.mlfo already exists in the preset folder, so saving under it has to ask first.
    unit->currentUnitPresetFile = root.getChildFile ("Init.mlfo").getFullPathName();
    unit->createUnitMenu();
    // The menu is built but not shown; its "Save" result is passed in as if the item had been
    // chosen.
    unit->handleUnitMenuResult (KwRackUnitPanelBase::saveMenuId);

    KwOverWritePresetWndw* question = nullptr;
    ASSERT_TRUE (MessagePump::runUntil ([&]
    {
        // The question sits two levels down, as the content of a call-out box in the editor. Once
        // found, it is kept through the later passes, which then only wait for it to show.
        for (auto* child : editor->getChildren())
            if (auto* box = dynamic_cast<juce::CallOutBox*> (child))
                for (auto* content : box->getChildren())
                    question = question != nullptr ? question : dynamic_cast<KwOverWritePresetWndw*> (content);
        return question != nullptr && question->isShowing();
    }, 3000));
    MessagePump::run (60);
    saveEditor ("unit-overwrite.png");

    // Taken before the click: a SafePointer turns null when its component is deleted, so the wait
    // can see the box go without touching freed memory.
    juce::Component::SafePointer<juce::Component> box (question->getParentComponent());
    question->buttons[0].triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&box] { return box == nullptr; }, 3000));
    // The file held only "<Preset/>" before, so the name in it proves that it was written anew.
    EXPECT_TRUE (root.getChildFile ("Init.mlfo").loadFileAsString().contains ("presetname=\"Init\""));
}

TEST_F (UnitMenuOnScreen, DraggingTheTitleStripStartsOneUnitDragAtATime)
{
    auto* container = dynamic_cast<juce::DragAndDropContainer*> (editor);
    ASSERT_NE (container, nullptr);
    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier);

    auto other = ModUnitPanelFactory::create (8, nullptr);
    editor->getMainPanel()->addAndMakeVisible (*other);
    other->setBounds (200, 395, 128, 161);

    // The press is held without dispatching, so no event of the X server's own pointer, whose
    // button is up, comes between the press and the drag.
    sendMouse (*unit, { 10, 60 }, left);
    juce::Thread::sleep (60);
    // Moves 4 pixels down with the button still held. The drag must be active when this call
    // returns, since no messages are run before the check.
    sendMouse (*unit, { 10, 64 }, left);
    ASSERT_TRUE (container->isDragAndDropActive());
    // The description starts with the index of the dragged unit, here 0.
    EXPECT_EQ (container->getCurrentDragDescription().toString(), "0_panel");

    // While it runs, no other unit starts a drag of its own.
    const auto press = juce::Time::getCurrentTime() - juce::RelativeTime::seconds (1.0);
    // A hand-made press on the other unit: left button held for one second, with no movement from
    // where it went down.
    const juce::MouseEvent held (juce::Desktop::getInstance().getMainMouseSource(), { 10.0f, 60.0f }, left, 1.0f, 0.0f,
                                 0.0f, 0.0f, 0.0f, other.get(), other.get(), juce::Time::getCurrentTime(), { 10.0f, 60.0f },
                                 press, 1, false);
    EXPECT_FALSE (other->canStartUnitDrag (held));

    sendMouse (*unit, { 10, 64 });
    ASSERT_TRUE (MessagePump::runUntil ([container] { return ! container->isDragAndDropActive(); }, 3000));
    // The same event that was refused during the drag is now accepted, so the running drag was the
    // only reason for the refusal.
    EXPECT_TRUE (other->canStartUnitDrag (held));
    editor->getMainPanel()->removeChildComponent (other.get());
}
