// Tests that need a real window: they run under a virtual X server (xvfb-run) as their own
// executable, and leave PNG pictures of what they showed in TestArtefacts::folder().

#include "gui/look/KwCLAF_Base.h"
#include "gui/look/menus/KwCLAF_PopupMenu2.h"
#include "tests/support/OnScreenEditor.h"
#include "tests/support/PictureChecks.h"
#include "tests/support/TestArtefacts.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
void savePng (const juce::Image& image, const juce::String& name)
{
    ASSERT_TRUE (TestArtefacts::savePng (image, name)) << name;
}

class EditorOnScreen : public OnScreenEditor
{
protected:
    void SetUp() override
    {
        OnScreenEditor::SetUp();
        MessagePump::run (100);
    }
};
} // namespace

TEST_F (EditorOnScreen, OpensInAWindowAtItsScaledSize)
{
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    EXPECT_EQ (processor.getActiveEditor(), editor);
    EXPECT_EQ (peer->getBounds().getWidth(), 955);
    EXPECT_EQ (peer->getBounds().getHeight(), 576);

    savePng (editor->createComponentSnapshot (editor->getLocalBounds()), "editor.png");

    // A larger window draws the same panel through the scale.
    editor->setSize (1432, 863);
    ASSERT_TRUE (MessagePump::runUntil ([this] { return editor->getPeer()->getBounds().getWidth() == 1432; }, 3000));
    EXPECT_FLOAT_EQ (processor.windowScale, 1432.0f / 955.0f);
    EXPECT_EQ (editor->getMainPanel()->getBounds(), juce::Rectangle<int> (0, 0, 955, 576));

    editor->showFolderPermissionDenied();
    MessagePump::run (50);
    EXPECT_TRUE (editor->getMessageWindow()->isShowing());
    savePng (editor->createComponentSnapshot (editor->getLocalBounds()), "editor-notice.png");
}

TEST_F (EditorOnScreen, PopupMenusUseTheSharedLook)
{
    // Menus without a look of their own take the default one, which the modulation rack's insert
    // slots make the add menu's look once the rack is built (half a second after the editor opens).
    ASSERT_TRUE (MessagePump::runUntil ([]
    {
        return dynamic_cast<KwCLAF_PopupMenu2*> (&juce::LookAndFeel::getDefaultLookAndFeel()) != nullptr;
    }, 5000));

    juce::PopupMenu menu;
    menu.addItem (1, "Load Preset");
    menu.addItem (2, "Save Preset", true, true);
    menu.addSeparator();
    menu.addItem (3, "Inactive Entry", false);

    // Menus close when the plug-in's windows lose the focus; there is no window manager to give it.
    editor->getPeer()->grabFocus();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return editor->getPeer()->isFocused(); }, 3000));

    menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (editor));

    juce::Component::SafePointer<juce::Component> menuWindow;
    ASSERT_TRUE (MessagePump::runUntil ([&menuWindow, this]
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != editor && c->isShowing())
                menuWindow = c;
        return menuWindow != nullptr;
    }, 3000));

    // Taken at once: without a window manager, a busy machine can pass the focus around slowly
    // enough for the menu to close itself a moment later.
    EXPECT_NE (dynamic_cast<KwCLAF_PopupMenu2*> (&menuWindow->getLookAndFeel()), nullptr);

    const auto image = menuWindow->createComponentSnapshot (menuWindow->getLocalBounds());
    savePng (image, "popup-menu.png");

    // The frame line and the menu background of the shared look.
    EXPECT_EQ (image.getPixelAt (0, image.getHeight() / 2).getARGB(), 0xffc0c0c0u);
    EXPECT_EQ (image.getPixelAt (2, image.getHeight() - 3),
               menuWindow->getLookAndFeel().findColour (juce::PopupMenu::backgroundColourId));

    juce::PopupMenu::dismissAllActiveMenus();
    MessagePump::run (50);
}

TEST (FontSpecimen, EveryEmbeddedFaceByName)
{
    // A picture for the reviewer: each face name drawn in its embedded face.
    const juce::StringArray names { "Thin", "Light", "Regular", "Medium", "SemiBold", "Bold", "Black", "Numb", "Numb2", "Other" };

    juce::Image image (juce::Image::RGB, 640, 40 * names.size(), true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colour (0xff303030));

        for (int i = 0; i < names.size(); ++i)
        {
            const auto row = juce::Rectangle<float> (10.0f, 40.0f * static_cast<float> (i), 620.0f, 40.0f);
            drawFittedText (g, names[i] + ": KW-Corvel free 0123456789", names[i], row, 0.7f,
                            juce::Colour (0xffdddddd), juce::Justification::centredLeft);
        }
    }

    savePng (image, "font-specimen.png");

    // Each row holds its own line of text, and the faces differ in weight as their names say.
    std::map<juce::String, int> ink;
    for (int i = 0; i < names.size(); ++i)
    {
        juce::Rectangle<int> row (0, 40 * i, 640, 40);
        ink[names[i]] = PictureChecks::pixelsOtherThan (image, row, juce::Colour (0xff303030));
        EXPECT_GT (ink[names[i]], 500) << names[i];
        EXPECT_EQ (PictureChecks::pixelsOtherThan (image, row.removeFromLeft (8), juce::Colour (0xff303030)), 0) << names[i];
    }
    EXPECT_LT (ink["Thin"], ink["Regular"]);
    EXPECT_LT (ink["Regular"], ink["Black"]);
}

TEST_F (EditorOnScreen, ShellWithPresetBarMasterSectionAndTooltipStrip)
{
    auto* panel = editor->getMainPanel();
    ASSERT_NE (panel, nullptr);
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);

    processor.filtermain.setProperty ("presetname", "Warm Pad", nullptr);

    auto& tip = panel->tooltipStrip.tipText;
    auto& inKnob = panel->master.gainKnobs[0];

    // The strip follows the mouse: the knob's tooltip, then nothing over the bare background.
    sendMouse (inKnob, inKnob.getLocalBounds().getCentre());
    ASSERT_TRUE (MessagePump::runUntil ([&tip] { return tip.getText() == "Controls the input gain"; }, 2000));

    sendMouse (*panel, { 400, 360 });
    ASSERT_TRUE (MessagePump::runUntil ([&tip] { return tip.getText().isEmpty(); }, 2 * TooltipComponent::pollInterval + 100));

    sendMouse (panel->presetBar.barButtons[Corvel_MenuPanel::nextButton], { 5, 5 });
    ASSERT_TRUE (MessagePump::runUntil ([&tip] { return tip.getText() == "Next preset"; }, 2000));
    EXPECT_EQ (panel->presetBar.barButtons[Corvel_MenuPanel::presetButton].getButtonText(), "Warm Pad");

    const auto image = editor->createComponentSnapshot (editor->getLocalBounds());
    savePng (image, "editor-shell.png");

    // The master section's title band and the bar's button face are on screen.
    const auto band = editor->getLocalPoint (&panel->master, juce::Point<int> (6, 15));
    const auto face = editor->getLocalPoint (&panel->presetBar, juce::Point<int> (590, 10));
    EXPECT_EQ (image.getPixelAt (band.x, band.y).getARGB(), 0xff767676u);
    EXPECT_EQ (image.getPixelAt (face.x, face.y).getARGB(), 0xff424242u);
}

TEST_F (EditorOnScreen, MenuButtonsOpenTheirMenusInsideTheEditor)
{
    auto* panel = editor->getMainPanel();
    const auto root = juce::File::createTempFile ("kwcorvel-window-presets");
    for (auto name : { "Bass/Deep.kwcorvfree", "Bass/Sub.kwcorvfree", "Pads/Warm.kwcorvfree" })
    {
        root.getChildFile (name).getParentDirectory().createDirectory();
        root.getChildFile (name).replaceWithText ("<KWCORVELFREE/>");
    }
    processor.presetLocation = root.getFullPathName();

    editor->getPeer()->grabFocus();
    ASSERT_TRUE (MessagePump::runUntil ([this] { return editor->getPeer()->isFocused(); }, 3000));

    const std::pair<int, const char*> buttons[] = { { Corvel_MenuPanel::menuButton, "main-menu.png" },
                                                    { Corvel_MenuPanel::presetButton, "preset-browser.png" } };

    for (const auto& [index, picture] : buttons)
    {
        const int childrenBefore = editor->getNumChildComponents();
        panel->presetBar.barButtons[index].triggerClick();

        // The menu opens as a child of the editor, not as a window of its own.
        ASSERT_TRUE (MessagePump::runUntil ([&] { return editor->getNumChildComponents() > childrenBefore; }, 3000))
            << picture;
        MessagePump::run (100);
        savePng (editor->createComponentSnapshot (editor->getLocalBounds()), picture);

        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (MessagePump::runUntil ([&] { return editor->getNumChildComponents() == childrenBefore; }, 3000));
    }

    root.deleteRecursively();
}
