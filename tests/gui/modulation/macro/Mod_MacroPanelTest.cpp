/*
 * Exercises macro units from the control down to the engine: a knob turn or button press goes into
 * the unit's state tree and from there has to show in processor.modData, in the undo history and
 * in a saved state. The fixture loads unit 40, and the helpers fetch its panel, its controls and
 * the stored values of its first output. Button presses are direct handler calls that act at once,
 * while layout and stored values that change back are followed through the message loop, which the
 * tests pump before checking.
 */
#include "gui/modulation/macro/Mod_MacroPanel.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"
#include "tests/support/MouseEvents.h"

namespace
{
/** A rack holding macro unit 40 (outputs 1..4), as the editor builds it after a load. */
class MacroPanelTest : public ModRackFixture
{
protected:
    // Runs before each test, so each one starts from a freshly loaded rack with this one unit.
    void SetUp() override { load ("MOD:410"); }

    // Looks the panel up on every call, so the helpers below also work after a rebuild of the
    // rack.
    Mod_MacroPanel& macro (int unitIndex = 40)
    {
        auto* macroPanel = dynamic_cast<Mod_MacroPanel*> (content.findUnit (unitIndex));
        EXPECT_NE (macroPanel, nullptr) << unitIndex;
        return *macroPanel;
    }

    MacroUnitPanel& control (int i) { return macro().macroControls[static_cast<size_t> (i)]; }

    // Reads a key of the first output. A key absent from the tree comes back as a void var, which
    // converts to 0.0 and to false.
    juce::var stored (const juce::String& key) { return macro().unitTree["M_H0_" + key]; }

    // Calls the handler directly, so the effect is there on return and no message loop is needed.
    static void press (MomentaryButton& button) { button.mouseDown (makeLeftClick (button, { 2.0f, 2.0f })); }
    static void release (MomentaryButton& button) { button.mouseUp (makeLeftClick (button, { 2.0f, 2.0f })); }
};
} // namespace

// "y0" stores how many controls are shown beyond the first, so 0 to 3 stand for one to four
// controls.
TEST_F (MacroPanelTest, PlusAndMinusShowOneToFourControlsAndTheUnitWidensWithThem)
{
    auto& unit = macro();
    const int narrow = unit.getWidth();
    ASSERT_GT (narrow, 0);
    EXPECT_TRUE (unit.addButton->isVisible());
    EXPECT_FALSE (unit.deleteButton->isVisible());
    EXPECT_TRUE (unit.macroControls[0].isVisible());
    EXPECT_FALSE (unit.macroControls[1].isVisible());

    for (int i = 0; i < 3; ++i)
    {
        // Gives each click its own undo step, so that the single undo further down takes back one
        // control and not all three.
        undo.beginNewTransaction();
        unit.addButton->onClick();
    }
    ASSERT_TRUE (MessagePump::runUntil ([&] { return unit.getWidth() > 3 * narrow; }, 2000));
    EXPECT_EQ (static_cast<double> (stored ("y0")), 3.0);
    EXPECT_EQ (unit.getWidthFactor(), 2.2261307f);
    EXPECT_FALSE (unit.addButton->isVisible());
    EXPECT_TRUE (unit.deleteButton->isVisible());
    for (auto& c : unit.macroControls)
        EXPECT_TRUE (c.isVisible());

    // A fourth click changes nothing.
    unit.addButton->onClick();
    // 3 is the upper limit, because the unit has four controls and the first is always shown.
    EXPECT_EQ (static_cast<double> (stored ("y0")), 3.0);

    const int wide = unit.getWidth();
    // Takes back the third click: "y0" returns from 3 to 2, which hides the control at index 3.
    undo.undo();
    // Waits for the width and the visibility together, since both follow the undo later. Going
    // from four controls to three lowers the factor by 0.5025127.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return unit.getWidthFactor() == 1.723618f && ! unit.macroControls[3].isVisible(); }, 2000));
    EXPECT_LT (unit.getWidth(), wide);
    EXPECT_TRUE (unit.addButton->isVisible());

    // While minimised neither button is shown.
    unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    // Called directly so that the checks need not wait for a layout pass.
    unit.resized();
    EXPECT_FALSE (unit.addButton->isVisible());
    EXPECT_FALSE (unit.deleteButton->isVisible());
}

TEST_F (MacroPanelTest, KnobAndButtonDriveTheEngineAndSurviveSaveAndRestore)
{
    auto& c = control (0);
    // With an empty history, canUndo() below answers for the knob turn alone.
    undo.clearUndoHistory();
    c.knob.slider.setValue (0.8, juce::sendNotificationSync);
    EXPECT_DOUBLE_EQ (static_cast<double> (stored ("e0")), 0.8);
    EXPECT_FLOAT_EQ (processor.modData.macroControls[0].knobValue.base, 0.8f);
    EXPECT_TRUE (undo.canUndo()); // a knob turn is an edit

    // Neither value is a host parameter.
    for (auto* id : { "M_H0_e0", "M_H0_f0" })
        EXPECT_EQ (processor.state.getParameter (id), nullptr) << id;

    // A tap is no undoable edit.
    undo.clearUndoHistory();
    // The button is held and not released: in momentary mode a release would clear "f0" and leave
    // nothing to restore.
    press (c.momentaryButton);
    EXPECT_TRUE (static_cast<bool> (stored ("f0")));
    EXPECT_FLOAT_EQ (processor.modData.macroControls[0].buttonValue.base, 1.0f);
    EXPECT_FALSE (undo.canUndo());

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    // A second processor without an editor, so the restored values have to reach its engine with
    // no panel to pass them on.
    KWCorvelAudioProcessor restored;
    restored.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    // The restored tree is polled for, as it need not be in place when setStateInformation()
    // returns.
    MessagePump::runUntil ([&] { return restored.modmain.getChildWithName ("M_H0_").isValid(); }, 2000);
    const auto tree = restored.modmain.getChildWithName ("M_H0_");
    ASSERT_TRUE (tree.isValid());
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["M_H0_e0"]), 0.8);
    EXPECT_TRUE (static_cast<bool> (tree["M_H0_f0"]));
    EXPECT_FLOAT_EQ (restored.modData.macroControls[0].knobValue.base, 0.8f);
    EXPECT_FLOAT_EQ (restored.modData.macroControls[0].buttonValue.base, 1.0f);
}

// Builds a panel by hand, with no rack or editor above it, to show that the way to the engine goes
// through the data pointer and the attached state alone.
TEST_F (MacroPanelTest, AUnitOutsideAnyEditorStillDrivesTheEngine)
{
    Mod_MacroPanel loose (41, &processor.modData);
    // Attaching connects the controls to the tree, so it has to come before any of them is moved.
    loose.attachToState (processor.modmain, &stateBinder);
    ASSERT_EQ (loose.findParentComponentOfClass<juce::AudioProcessorEditor>(), nullptr);

    auto& c = loose.macroControls[1];
    c.knob.slider.setValue (0.2, juce::sendNotificationSync);
    press (c.momentaryButton);

    // One tree holds all four outputs of a unit and is named after the first. Unit 41 starts at
    // output 4 * (41 - 40) = 4, so its second control has index 5: its keys start with "M_H5_" but
    // lie in the tree "M_H4_".
    const auto tree = processor.modmain.getChildWithName ("M_H4_");
    EXPECT_DOUBLE_EQ (static_cast<double> (tree["M_H5_e0"]), 0.2);
    EXPECT_TRUE (static_cast<bool> (tree["M_H5_f0"]));
    EXPECT_FLOAT_EQ (processor.modData.macroControls[5].knobValue.base, 0.2f);
    EXPECT_FLOAT_EQ (processor.modData.macroControls[5].buttonValue.base, 1.0f);
    // Comes after the checks, because a release in momentary mode would undo the values they read.
    release (c.momentaryButton);
}

// "i0" selects the mode: true is momentary, where the button is on only while held, and 0 is
// toggle, where a press flips it and a release does nothing.
TEST_F (MacroPanelTest, ToggleModeFlipsOnEachPressAndMomentaryModeHoldsOnlyWhilePressed)
{
    auto& c = control (0);
    auto& button = c.momentaryButton;

    // Rebuilt from a state without "i0": momentary.
    EXPECT_TRUE (button.momentary);
    press (button);
    EXPECT_TRUE (button.getToggleState());
    release (button);
    EXPECT_FALSE (button.getToggleState());

    // A new unit (reset after attach) is in toggle mode.
    macro().resetToDefaults();
    // The button learns its mode from the stored value through a posted notification, so it is
    // current only once the pending messages have gone out.
    MessagePump::deliverPending();
    EXPECT_EQ (static_cast<double> (stored ("i0")), 0.0);
    EXPECT_FALSE (button.momentary);
    press (button);
    release (button);
    EXPECT_TRUE (button.getToggleState());
    press (button);
    release (button);
    EXPECT_FALSE (button.getToggleState());

    // "Momentary" while on: the button goes off and the mode is stored, undoably.
    press (button);
    ASSERT_TRUE (button.getToggleState());
    undo.beginNewTransaction();
    // Item 1 is "Momentary" and 2 is "Toggle"; 0 is what a menu closed without a choice reports.
    // Leaving the button on here would strand it, since no release is due to switch it off.
    button.modeMenuItemChosen (1);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_TRUE (static_cast<bool> (stored ("i0")));
    EXPECT_TRUE (button.momentary);

    button.modeMenuItemChosen (0); // dismissed
    EXPECT_TRUE (button.momentary);

    undo.undo();
    MessagePump::deliverPending();
    EXPECT_FALSE (static_cast<bool> (stored ("i0")));
    EXPECT_FALSE (button.momentary);

    // "Toggle" leaves the state alone.
    press (button);
    button.modeMenuItemChosen (2);
    EXPECT_TRUE (button.getToggleState());
}

// Takes one control through power, polarity, knob or button mode and naming. Its power covers that
// output only, unlike the unit power of other panels.
TEST_F (MacroPanelTest, PowerBipolarNameAndModeOfOneControl)
{
    auto& c = control (0);
    c.powerButton.setToggleState (false, juce::sendNotificationSync);
    MessagePump::deliverPending();
    for (auto* off : std::initializer_list<juce::Component*> { &c.bipolarButton, &c.dragHandle, &c.knob, &c.momentaryButton,
                                                               &c.nameLabel, &c.modeSelector })
        EXPECT_FALSE (off->isEnabled());
    // The modulation slots are exempt from the power switch and stay usable while the output is
    // off.
    for (auto& slot : c.buttonModKnobs)
        EXPECT_TRUE (slot.isEnabled());
    EXPECT_TRUE (c.powerButton.isEnabled());
    EXPECT_EQ (static_cast<double> (stored ("c0")), 0.0);

    // A press on the switched-off button changes neither the button nor "f0".
    press (c.momentaryButton);
    EXPECT_FALSE (c.momentaryButton.getToggleState());
    EXPECT_EQ (static_cast<double> (stored ("f0")), 0.0);
    release (c.momentaryButton);

    c.bipolarButton.setToggleState (true, juce::sendNotificationSync);
    MessagePump::deliverPending();
    // The polarity reaches the knob as a property on its slider, which has to follow the switch in
    // both directions.
    EXPECT_TRUE (static_cast<bool> (c.knob.slider.getProperties()["iscenter"]));
    c.bipolarButton.setToggleState (false, juce::sendNotificationSync);
    MessagePump::deliverPending();
    EXPECT_FALSE (static_cast<bool> (c.knob.slider.getProperties()["iscenter"]));

    EXPECT_TRUE (c.knob.isVisible());
    EXPECT_FALSE (c.momentaryButton.isVisible());
    c.modeSelector.selectIndex (1.0f);
    // Called directly, so the swap of knob and button can be checked without waiting for the
    // selector to report.
    c.updateKnobButtonVisibility();
    EXPECT_FALSE (c.knob.isVisible());
    EXPECT_TRUE (c.momentaryButton.isVisible());
    for (auto& slot : c.buttonModKnobs)
        EXPECT_TRUE (slot.isVisible());

    c.nameLabel.setText ("Cutoff", juce::sendNotificationSync);
    EXPECT_EQ (stored ("g0").toString(), "Cutoff");
    content.rebuildFromState();
    // Fetched again through control(), because c refers to the panel from before the rebuild.
    EXPECT_EQ (control (0).nameLabel.getText(), "Cutoff");
}

TEST_F (MacroPanelTest, HandlesTitlesAndWhatTheUnitHides)
{
    load ("MOD:410 420");
    for (int unitIndex : { 40, 41 })
    {
        auto& unit = macro (unitIndex);
        // Power and drag handle exist once for each output inside the controls, so the unit's own
        // are hidden.
        EXPECT_FALSE (unit.powerButton.isVisible());
        EXPECT_FALSE (unit.dragHandle.isVisible());
        EXPECT_TRUE (unit.ctrlSeqTarget.isVisible());
        EXPECT_FALSE (unit.presetsEnabled);
        // Names are numbered on across the units: the last control of unit 41 is 4 * 1 + 3 + 1,
        // "MACRO8", while its zero-based key prefix is "M_H7_".
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ (unit.macroControls[static_cast<size_t> (i)].dragHandle.getSourceName(),
                       "MACRO" + juce::String (4 * (unitIndex - 40) + i + 1));
    }
    EXPECT_EQ (macro (41).macroPrefixes[3], "M_H7_");
    EXPECT_TRUE (macro (41).unitTree.hasProperty ("M_H4_y0"));

    // No unit preset reaches a macro unit.
    juce::ValueTree preset ("Preset");
    preset.setProperty ("e0", 0.1, nullptr);
    macro().applyUnitPreset (preset);
    // The knob still holds a value other than 0.1, so the preset was ignored.
    EXPECT_NE (static_cast<double> (stored ("e0")), 0.1);
}

// Dirties controls, slots and unit keys of all four outputs, resets once, and then checks tree and
// controls before a single undo.
TEST_F (MacroPanelTest, ResetRestoresEveryOutputAndSwitchesTheButtonsOffThroughUndo)
{
    auto& unit = macro();
    auto tree = unit.unitTree;
    for (auto& c : unit.macroControls)
    {
        c.knob.slider.setValue (0.9, juce::sendNotificationSync);
        c.momentaryButton.setToggleState (true, juce::sendNotificationSync);
    }
    // The keys of every output are written into the one tree of the unit, told apart by their
    // prefix.
    for (int i = 0; i < 4; ++i)
        for (auto* key : { "c0", "d0", "h0", "e1", "e2", "f3", "f4" })
            tree.setProperty ("M_H" + juce::String (i) + "_" + key, 1.0, nullptr);
    tree.setProperty ("M_H0_y0", 2.0, nullptr).setProperty ("M_H0_0", 4.0, nullptr).setProperty ("M_H0_z0", true, nullptr);
    tree.setProperty ("M_H2_g0", "Filter", nullptr);

    undo.beginNewTransaction();
    unit.resetToDefaults();

    // "c0" is the output's power and comes back on; "e0" is the knob, centred at 0.5. The numbered
    // "e" and "f" keys above 0 go to zero.
    const std::pair<const char*, juce::var> perOutput[] {
        { "c0", 1.0 }, { "d0", 0.0 }, { "g0", "Macro" }, { "i0", 0.0 }, { "h0", 0.0 }, { "e0", 0.5 }, { "e1", 0.0 },
        { "e2", 0.0 }, { "e3", 0.0 }, { "e4", 0.0 }, { "f0", 0.0 }, { "f1", 0.0 }, { "f2", 0.0 }, { "f3", 0.0 }, { "f4", 0.0 },
    };
    for (int i = 0; i < 4; ++i)
    {
        for (const auto& [key, expected] : perOutput)
            EXPECT_EQ (tree["M_H" + juce::String (i) + "_" + key], expected) << i << key;
        // No messages are pumped since the reset, so buttons and knobs have to be in step with the
        // tree when it returns.
        EXPECT_FALSE (unit.macroControls[static_cast<size_t> (i)].momentaryButton.getToggleState());
        EXPECT_EQ (unit.macroControls[static_cast<size_t> (i)].knob.slider.getValue(), 0.5);
    }
    for (auto* key : { "M_H0_y0", "M_H0_0", "M_H0_z0" })
        EXPECT_EQ (static_cast<double> (tree[key]), 0.0) << key;
    // The unit has no power switch of its own, so the reset must not create a key for one.
    EXPECT_FALSE (tree.hasProperty ("M_H0_a0"));

    undo.undo();
    EXPECT_EQ (tree["M_H2_g0"].toString(), "Filter");
    EXPECT_EQ (static_cast<double> (tree["M_H0_y0"]), 2.0);
}
