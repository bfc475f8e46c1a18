// XY, math and macro units in the rack of an editor on screen: when the pad polls, the macro
// button's mode menu, and pictures.

#include "gui/modulation/macro/Mod_MacroPanel.h"
#include "gui/modulation/math/Mod_MathPanel.h"
#include "gui/modulation/xy/Mod_XyPanel.h"
#include "tests/support/OnScreenEditor.h"

using XyMathMacroOnScreen = OnScreenEditor;

TEST_F (XyMathMacroOnScreen, ThePadPollsOnlyWhileShownOnAndNotMinimised)
{
    // The number in the load string is ten times the unit's one-based place in the rack, so 170 is
    // reached as unit 16, just as 410 is 40 and 530 is 52 in the tests below.
    loadModRack ("MOD:170");
    auto& xy = modUnit<Mod_XyPanel> (16);
    const auto polling = [&xy] { return xy.pad.isTimerRunning (XyDispPanel::pollTimerId); };
    ASSERT_TRUE (xy.pad.isShowing());
    EXPECT_TRUE (polling());

    xy.powerButton.triggerClick();
    // triggerClick only posts a message, so the toggle state changes once the message loop runs.
    // The assert stops the test here, as the polling checks mean nothing if the click never
    // landed.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! xy.powerButton.getToggleState(); }, 2000));
    EXPECT_FALSE (polling());
    EXPECT_FALSE (xy.pad.getDotShape().isVisible());
    xy.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return xy.powerButton.getToggleState(); }, 2000));
    EXPECT_TRUE (polling());
    EXPECT_TRUE (xy.pad.getDotShape().isVisible());

    xy.minimiseButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! polling(); }, 2000));
    xy.minimiseButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil (polling, 2000));

    // Hiding the editor takes effect inside the call, so the timer is checked at once, without
    // pumping messages.
    editor->setVisible (false);
    EXPECT_FALSE (polling());
    editor->setVisible (true);
    EXPECT_TRUE (polling());
}

TEST_F (XyMathMacroOnScreen, PicturesOfThePadAndOfAMathUnitWithThreeSources)
{
    loadModRack ("MOD:170 530");
    auto& xy = modUnit<Mod_XyPanel> (16);
    xy.knobRow.knobs[0].slider.setValue (0.7);
    xy.knobRow.knobs[1].slider.setValue (0.65);
    // Written straight into the unit's data, far from the knob values, so that marker and dot
    // separate: 0.7 against 0.25 across puts the dot to the right of the marker.
    processor.modData.xyUnits[0].displayX = 0.25f;
    processor.modData.xyUnits[0].displayY = 0.3f;
    MessagePump::run (50);
    // Polling by hand makes the marker position independent of whether the timer fired during the
    // 50 ms above.
    xy.pad.timerCallback (XyDispPanel::pollTimerId);
    EXPECT_GT (xy.pad.getDotSquare().getCentreX() - xy.pad.getMarkerSquare().getCentreX(), 10.0f);
    savePanelPng (xy, "xy-pad-marker-away-from-dot.png");

    auto& math = modUnit<Mod_MathPanel> (52);
    const char* dropped[] { "LFO1", "XY4", "RND2" };
    for (size_t i = 0; i < 3; ++i)
        math.sources[i].itemDropped ({ juce::var (dropped[i]), nullptr, {} });
    math.operators[1].selectIndex (2.0f);
    // The dropped XY4 reads as Y2, which fits outputs counted X1, Y1, X2, Y2.
    EXPECT_TRUE (MessagePump::runUntil ([&math] { return math.sources[1].getShownText() == "Y2"; }, 2000))
        << math.sources[1].getShownText();
    savePanelPng (math, "math-three-sources.png");
}

TEST_F (XyMathMacroOnScreen, FourMacroControlsAndTheButtonsModeMenu)
{
    loadModRack ("MOD:410");
    auto& macro = modUnit<Mod_MacroPanel> (40);
    for (int i = 0; i < 3; ++i)
        macro.addButton->triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return macro.macroControls[3].isShowing(); }, 2000));
    EXPECT_FALSE (macro.addButton->isVisible());

    auto& control = macro.macroControls[1];
    control.modeSelector.getButton (1).triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return control.momentaryButton.isShowing(); }, 2000));
    macro.macroControls[2].bipolarButton.triggerClick();
    macro.macroControls[3].nameLabel.setText ("Cutoff", juce::sendNotification);

    focusEditor();
    auto& button = control.momentaryButton;
    // Synthetic events leave the real modifier state alone, so the button is given its own answer,
    // which still reports the right button during the second event.
    button.currentModifiers = [] { return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier); };
    sendMouse (button, button.getLocalBounds().getCentre(), juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier));
    sendMouse (button, button.getLocalBounds().getCentre());
    // A fixed wait, because a toggle that must not happen offers no condition to wait for.
    MessagePump::run (300);
    EXPECT_FALSE (button.getToggleState()); // a right click only opens the menu
    savePanelPng (*editor, "macro-four-controls-with-mode-menu.png");
    // Returns true only if a menu was open, so this proves the right click worked as well as
    // closing the menu.
    EXPECT_TRUE (juce::PopupMenu::dismissAllActiveMenus());
}
