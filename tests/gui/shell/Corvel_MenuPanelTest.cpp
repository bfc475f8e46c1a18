#include "tests/support/MessagePump.h"
#include "tests/support/PresetEditorFixture.h"

#include <gtest/gtest.h>

namespace
{
class PresetBarTest : public PresetEditorFixture
{
protected:
    Corvel_MenuPanel& bar() { return editor.getMainPanel()->presetBar; }
    juce::TextButton& button (int index) { return bar().barButtons[index]; }

    void click (juce::Button& b)
    {
        b.triggerClick();
        MessagePump::run (30);
    }
};
} // namespace

TEST_F (PresetBarTest, LayoutTextsIdsAndTooltips)
{
    using B = Corvel_MenuPanel;

    struct Case
    {
        int index;
        juce::Rectangle<int> bounds;
        const char* text;
        const char* id;
        const char* tooltip;
        bool takesClicks;
    };

    const Case cases[] = {
        { B::titleButton, { 15, 6, 111, 20 }, "KW-CORVEL free", "", "", false },
        { B::versionButton, { 126, 6, 73, 20 }, "ver 1.1.1", "", "", false },
        { B::placeholderButton, { 199, 6, 82, 20 }, "----", "", "", false },
        { B::menuButton, { 281, 6, 51, 20 }, "Menu", "menu", "Menu", true },
        { B::presetButton, { 332, 6, 255, 20 }, "Preset", "preset", "Preset", true },
        { B::previousButton, { 587, 6, 27, 20 }, "<", "preset_left", "Previous preset", true },
        { B::nextButton, { 614, 6, 27, 20 }, ">", "preset_right", "Next preset", true },
        { B::saveButton, { 641, 6, 55, 20 }, "Save", "save", "Overwrites the existing preset", true },
        { B::saveAsButton, { 696, 6, 65, 20 }, "Save as", "saveas", "Saves as a new preset", true },
        { B::makerButton, { 761, 6, 79, 20 }, "KW-Plugins", "", "", false },
    };

    EXPECT_EQ (bar().getBounds(), juce::Rectangle<int> (50, 2, 855, 30));

    for (const auto& c : cases)
    {
        auto& b = button (c.index);
        EXPECT_EQ (b.getBounds(), c.bounds) << c.text;
        EXPECT_EQ (b.getButtonText(), c.text);
        EXPECT_EQ (b.getComponentID(), c.id) << c.text;
        EXPECT_EQ (b.getTooltip(), c.tooltip) << c.text;
        bool takesClicks = false, childrenTakeClicks = false;
        b.getInterceptsMouseClicks (takesClicks, childrenTakeClicks);
        EXPECT_EQ (takesClicks, c.takesClicks) << c.text;
        EXPECT_TRUE (b.isVisible()) << c.text;
        EXPECT_EQ (b.getProperties()["outlinecolor"].toString(), "ff161616");
        EXPECT_DOUBLE_EQ (static_cast<double> (b.getProperties()["fontsize"]), c.index == B::titleButton ? 0.5 : 0.6);
        EXPECT_EQ (b.findColour (juce::TextButton::buttonColourId).getARGB(), 0xff424242u) << c.text;
    }

    // Undo, Redo and Browser follow the undo state but have no place.
    for (auto* hidden : { &bar().undoRedoButtons[0], &bar().undoRedoButtons[1], &bar().browserButton })
        EXPECT_TRUE (hidden->getBounds().isEmpty()) << hidden->getButtonText();

    EXPECT_EQ (bar().undoRedoButtons[0].getComponentID(), "undo");
    EXPECT_EQ (bar().browserButton.getTooltip(), "Opens the preset browser");
}

TEST_F (PresetBarTest, ArrowsAndMenuAreIcons)
{
    for (auto& b : bar().barButtons)
        EXPECT_NE (dynamic_cast<KwCLAF_PresetButton*> (&b.getLookAndFeel()), nullptr) << b.getButtonText();

    const auto iconPixel = [] (const juce::Image& image, int x, int y)
    {
        return image.getPixelAt (x, y).getARGB() == 0xffbbbbbbu;
    };

    // The chevrons: 10 px high (a quarter of the 20 px off top and bottom), their tip in the middle.
    for (const auto index : { Corvel_MenuPanel::previousButton, Corvel_MenuPanel::nextButton })
    {
        auto& b = button (index);
        const auto image = b.createComponentSnapshot (b.getLocalBounds(), true, 1.0f);
        int top = 20, bottom = -1, left = 27, right = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 27; ++x)
                if (image.getPixelAt (x, y).getRed() > 0x80)
                {
                    top = juce::jmin (top, y);
                    bottom = juce::jmax (bottom, y);
                    left = juce::jmin (left, x);
                    right = juce::jmax (right, x);
                }

        EXPECT_NEAR (top, 5, 1) << b.getButtonText();
        EXPECT_NEAR (bottom, 14, 1) << b.getButtonText();
        EXPECT_NEAR (right - left + 1, 6, 1) << b.getButtonText();
        const int tip = index == Corvel_MenuPanel::previousButton ? left : right;
        EXPECT_TRUE (iconPixel (image, tip, 9) || iconPixel (image, tip, 10)) << b.getButtonText() << ": tip at the middle";
        EXPECT_FALSE (iconPixel (image, tip, 5)) << b.getButtonText();
    }

    // Menu: three bars, one above the other.
    auto& menu = button (Corvel_MenuPanel::menuButton);
    const auto image = menu.createComponentSnapshot (menu.getLocalBounds(), true, 1.0f);
    int bars = 0;
    for (int y = 1; y < 20; ++y)
        bars += iconPixel (image, 25, y) && ! iconPixel (image, 25, y - 1) ? 1 : 0;
    EXPECT_EQ (bars, 3);
}

TEST_F (PresetBarTest, PresetButtonShowsThePresetName)
{
    // A tree without a name gets "Preset", with no undo step for it.
    juce::ValueTree tree ("filtermain");
    juce::UndoManager undo;
    StateBinder binder { 64, &undo };
    Corvel_MenuPanel standalone (tree, {}, {}, &binder);
    EXPECT_EQ (tree["presetname"].toString(), "Preset");
    EXPECT_EQ (standalone.barButtons[Corvel_MenuPanel::presetButton].getButtonText(), "Preset");
    EXPECT_FALSE (undo.canUndo());

    ASSERT_TRUE (editor.loadPresetFile (addPreset ("A/Warm Pad.kwcorvfree")));
    MessagePump::run (30);
    EXPECT_EQ (button (Corvel_MenuPanel::presetButton).getButtonText(), "Warm Pad");

    // An empty name leaves the button as it is.
    processor.filtermain.setProperty ("presetname", "", nullptr);
    MessagePump::run (30);
    EXPECT_EQ (button (Corvel_MenuPanel::presetButton).getButtonText(), "Warm Pad");
}

TEST_F (PresetBarTest, UndoAndRedoFollowTheUndoState)
{
    auto& undoButton = bar().undoRedoButtons[0];
    auto& redoButton = bar().undoRedoButtons[1];
    EXPECT_FALSE (undoButton.isEnabled());
    EXPECT_FALSE (redoButton.isEnabled());

    processor.undoManager.beginNewTransaction();
    processor.maintree.setProperty ("lock", 1.0, &processor.undoManager);
    processor.updateUndoRedoState();
    MessagePump::run (30);
    EXPECT_TRUE (undoButton.isEnabled());
    EXPECT_FALSE (redoButton.isEnabled());

    click (undoButton);
    EXPECT_EQ (static_cast<double> (processor.maintree["lock"]), 0.0);
    MessagePump::run (30);
    EXPECT_FALSE (undoButton.isEnabled());
    EXPECT_TRUE (redoButton.isEnabled());

    click (redoButton);
    EXPECT_EQ (static_cast<double> (processor.maintree["lock"]), 1.0);
}

TEST_F (PresetBarTest, ButtonsForwardToTheEditor)
{
    addPreset ("A/one.kwcorvfree");
    addPreset ("A/two.kwcorvfree");

    click (button (Corvel_MenuPanel::nextButton));
    EXPECT_EQ (processor.filtermain["presetname"].toString(), "one");
    click (button (Corvel_MenuPanel::previousButton));
    EXPECT_EQ (processor.filtermain["presetname"].toString(), "two");

    click (button (Corvel_MenuPanel::saveAsButton));
    ASSERT_EQ (desktop->saveRequests.size(), 1u);
    EXPECT_EQ (button (Corvel_MenuPanel::saveAsButton).getState(), juce::Button::buttonNormal);

    // The save menu's two answers, as the menu and the overwrite window give them.
    const auto items = bar().createSaveMenu();
    juce::PopupMenu::MenuItemIterator it (items);
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().itemID, 1000);
    EXPECT_EQ (it.getItem().text, "Overwrite");
    ASSERT_TRUE (it.next());
    EXPECT_EQ (it.getItem().itemID, 1001);
    EXPECT_EQ (it.getItem().text, "Save as new");

    const auto two = root.getChildFile ("A/two.kwcorvfree");
    two.replaceWithText ("old");
    bar().saveMenuResult (1000);
    EXPECT_TRUE (two.loadFileAsString().contains ("<KWCORVELFREE"));

    bar().saveMenuResult (0); // dismissed
    bar().saveMenuResult (1001);
    EXPECT_EQ (desktop->saveRequests.size(), 2u);

    two.replaceWithText ("old");
    bar().overwriteChoiceMade (0);
    EXPECT_TRUE (two.loadFileAsString().contains ("<KWCORVELFREE"));
    bar().overwriteChoiceMade (1);
    bar().overwriteChoiceMade (7);
    EXPECT_EQ (desktop->saveRequests.size(), 3u);
}
