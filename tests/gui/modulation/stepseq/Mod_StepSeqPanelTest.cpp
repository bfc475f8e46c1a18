/*
 * Checks the step sequencer's rack panel: its identity, defaults, undo, presets, power state,
 * visibility and layout. A test loads units, fetches a panel with stepSeq() and then either works
 * a control or writes the unit's tree and has the panel read it again. What the steps show is read
 * from the step sliders' properties, such as "shape" and "numconnect", and from which bars are
 * visible. Toggles whose effect comes through messages need deliver() before the check, while
 * other tests call the refresh, timer or click handler directly.
 */
#include "gui/modulation/stepseq/Mod_StepSeqPanel.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/gui/modulation/ResetOrderCheck.h"
#include "tests/support/MessagePump.h"

namespace
{
/** A rack holding step sequencers, as the editor builds it after a load. */
class StepSeqPanelTest : public ModRackFixture
{
protected:
    // Records a failure for a missing or wrong unit but still dereferences the result, because a
    // method returning a reference cannot use ASSERT. Load the unit before calling it.
    Mod_StepSeqPanel& stepSeq (int unitIndex)
    {
        auto* found = dynamic_cast<Mod_StepSeqPanel*> (content.findUnit (unitIndex));
        EXPECT_NE (found, nullptr) << unitIndex;
        return *found;
    }

    static void deliver() { EXPECT_TRUE (MessagePump::deliverPending()); }
};

// The keys resetToDefaults writes, in its order, with their defaults.
ResetOrder resetOrder()
{
    // The order matters as much as the values, since expectResetWritesInOrder compares against
    // this sequence. It comes to 86 keys: 10 here, 29 from the stems with slots and 47 from the
    // steps.
    ResetOrder keys {
        { "a0", 1.0 }, { "z0", 0.0 }, { "z1", 0.0 }, { "0", 0.0 }, { "c0", 0.0 }, { "w0", 0.0 },
        { "d0", 0.0 }, { "e0", 15.0 }, { "h0", 1.0 }, { "i0", 0.0 },
    };
    // Each stem gives its "0" key with the default shown, then one key per slot at 0.0: "j" gives
    // "j0" at 11.0, then "j1" to "j4".
    for (const auto& [stem, value, slots] : { std::tuple<const char*, double, int> { "j", 11.0, 4 },
                                              { "k", 0.5, 4 }, { "f", 1.0, 4 }, { "g", 1.0, 4 },
                                              { "n", 0.0, 2 }, { "o", 0.0, 2 }, { "p", 0.0, 2 } })
    {
        keys.emplace_back (juce::String (stem) + "0", value);
        for (int i = 1; i <= slots; ++i)
            keys.emplace_back (juce::String (stem) + juce::String (i), 0.0);
    }
    // The step keys are interleaved, so step 0 writes its three keys before step 1 starts. From
    // step 10 on the suffix moves to the next letter: the shape of step 11 is "t1".
    for (int i = 0; i < 16; ++i)
    {
        keys.emplace_back (Mslider::stepKeySuffix ('l', i), 0.0);
        keys.emplace_back (Mslider::stepKeySuffix ('s', i), 0.0);
        // A connection joins a step to the one after it, so the last of 16 steps has none.
        if (i < 15)
            keys.emplace_back (Mslider::stepKeySuffix ('q', i), 0.0);
    }
    return keys;
}

} // namespace

TEST_F (StepSeqPanelTest, EveryStepSequencerIndexGetsItsPanelWithItsIdentity)
{
    load ("MOD:250 280");

    for (int index : { 24, 27 })
    {
        auto& unit = stepSeq (index);
        // The number in the name is the unit index less 23: unit 24 is STPSQ1 and unit 27 is
        // STPSQ4.
        const auto name = "STPSQ" + juce::String (index - 23);
        EXPECT_EQ (unit.titleLabel.getText(), name);
        EXPECT_EQ (unit.dragHandle.getSourceName(), name);
        EXPECT_EQ (unit.unitColour, juce::Colour (0xff452c4d));
        EXPECT_EQ (unit.unitPresetExtension, ".mstpsq");
        EXPECT_EQ (unit.getWidthFactor(), 1.38f);
        EXPECT_TRUE (unit.ctrlSeqTarget.isVisible());

        // With a synchronous notification the button's handler has run by the next line, so the
        // wider factor can be read without the message loop.
        unit.showButton.setToggleState (true, juce::sendNotificationSync);
        EXPECT_EQ (unit.getWidthFactor(), 1.82412f);
    }

    auto& unit = stepSeq (24);
    EXPECT_EQ (unit.diceButton.findColour (juce::TextButton::textColourOffId), juce::Colour (0xffa378b2));
    EXPECT_EQ (unit.diceButton.findColour (juce::TextButton::textColourOnId), juce::Colour (0xffcab1d3));
    EXPECT_EQ (unit.rangeSlider.findColour (juce::Slider::thumbColourId), juce::Colour (0xff9b6bab));
    EXPECT_EQ (unit.biButton.getProperties()["outlinecolor"].toString(), "ff828282");
}

TEST_F (StepSeqPanelTest, AFreshUnitHoldsEveryDefaultAndResetWritesThemInOrderAsOneUndoStep)
{
    load ("MOD:250");
    auto& unit = stepSeq (24);
    auto tree = unit.unitTree;

    // Binding created what reset writes, apart from the step shapes and connections.
    for (const auto& [key, value] : resetOrder())
    {
        // Leaves out shapes ("s" and "t") and connections ("q" and "r"), which reset writes
        // although binding the controls does not create them.
        if (! key.startsWithChar ('s') && ! key.startsWithChar ('t') && ! key.startsWithChar ('q') && ! key.startsWithChar ('r'))
        {
            EXPECT_EQ (static_cast<double> (tree["M_E0_" + key]), value) << key;
        }
    }

    expectResetWritesInOrder (unit, undo, resetOrder());
}

TEST_F (StepSeqPanelTest, TheStepRangeIsCreatedAndEditedWithoutUndo)
{
    // Added before the load, so the panel binds to a unit that already exists and has to fill in
    // the two missing keys itself.
    processor.modmain.addChild (juce::ValueTree ("M_E0_"), -1, nullptr); // a stored unit without "d0" and "e0"
    load ("MOD:250");
    auto& unit = stepSeq (24);
    EXPECT_EQ (static_cast<double> (unit.unitTree["M_E0_d0"]), 0.0);
    EXPECT_EQ (static_cast<double> (unit.unitTree["M_E0_e0"]), 15.0);
    EXPECT_FALSE (undo.canUndo());

    // Moves the lower end of the range with a synchronous notification, so the tree has the value
    // at once while the undo history stays empty.
    unit.rangeSlider.setMinValue (4.0, juce::sendNotificationSync);
    EXPECT_EQ (static_cast<double> (unit.unitTree["M_E0_d0"]), 4.0);
    EXPECT_FALSE (undo.canUndo());

    unit.gateOutput.getKnob (Mod_StepSeqNumboxPanel::gateKnob).slider.setValue (0.5);
    EXPECT_TRUE (undo.canUndo()) << "every other control is undoable";
}

TEST_F (StepSeqPanelTest, StoredShapesAreClampedAndOnlyAConnectionOfOneJoins)
{
    load ("MOD:250");
    auto& unit = stepSeq (24);
    auto tree = unit.unitTree;
    // Shapes are limited to 0 to 6, so 9 ends as 6 and -3 as 0. "t1" belongs to step 11. "q0" at 2
    // leaves step 1 on its own, while "q5" at 1 joins step 6 to step 5, which hides bar 6 and
    // gives bar 5 a "numconnect" of 1.
    tree.setProperty ("M_E0_s2", 9.0, nullptr);
    tree.setProperty ("M_E0_t1", -3.0, nullptr);
    tree.setProperty ("M_E0_q0", 2.0, nullptr);
    tree.setProperty ("M_E0_q5", 1.0, nullptr);
    unit.refreshSteps();

    EXPECT_EQ (static_cast<int> (unit.steps.getStepSlider (2).getProperties()["shape"]), 6);
    EXPECT_EQ (static_cast<int> (unit.steps.getStepSlider (11).getProperties()["shape"]), 0);
    EXPECT_TRUE (unit.steps.getStepSlider (1).isVisible()) << "a connection of 2 does not join";
    EXPECT_FALSE (unit.steps.getStepSlider (6).isVisible());
    EXPECT_EQ (static_cast<double> (unit.steps.getStepSlider (5).getProperties()["numconnect"]), 1.0);

    // Junk from a file reads as the engine reads it, never as an overflowed integer.
    const std::tuple<const char*, juce::var, int> junk[] { { "s3", "1e12", 6 },
                                                           { "s4", "-1e12", 0 },
                                                           { "s5", "1e300", 0 },
                                                           { "s6", std::numeric_limits<double>::quiet_NaN(), 0 },
                                                           { "s7", "abc", 0 } };
    // The large finite values 1e12 and -1e12 go to the nearer limit, 6 and 0. 1e300, NaN and plain
    // text all give 0, so 1e300 does not end at the upper limit as 1e12 does.
    for (const auto& [key, stored, shape] : junk)
        tree.setProperty (juce::String ("M_E0_") + key, stored, nullptr);
    tree.setProperty ("M_E0_q8", "1e12", nullptr);
    unit.refreshSteps();
    // The step number is taken from the key's second character, '3' - '0' = 3 for "s3", which
    // works for the one-digit keys in this table.
    for (const auto& [key, stored, shape] : junk)
        EXPECT_EQ (static_cast<int> (unit.steps.getStepSlider (key[1] - '0').getProperties()["shape"]), shape) << key;
    EXPECT_TRUE (unit.steps.getStepSlider (9).isVisible()) << "a huge connection value does not join";

    // Undo and redo restore the tree; the rack's refresh brings the bars along.
    undo.beginNewTransaction();
    // This write goes through the undo manager, in a transaction of its own. "q0" held 2 before,
    // so undoing it shows bar 1 again and redoing the 1 hides it; the argument of undoRedo is
    // false for undo and true for redo.
    tree.setProperty ("M_E0_q0", 1.0, &undo);
    undoRedo (false);
    EXPECT_TRUE (unit.steps.getStepSlider (1).isVisible());
    undoRedo (true);
    EXPECT_FALSE (unit.steps.getStepSlider (1).isVisible());
}

TEST_F (StepSeqPanelTest, PresetsLeaveSlotsPowerMinimiseShowAndOpenAlone)
{
    load ("MOD:250");
    auto& unit = stepSeq (24);

    // Lists the keys a preset must leave as they are. For stems with slots these are the numbered
    // slots and not the "0" key, so a preset replaces "j0" but keeps "j1" to "j4".
    juce::StringArray kept { "a0", "z0", "z1", "w0", "n1", "n2", "o1", "o2", "p1", "p2" };
    for (auto* stem : { "f", "g", "j", "k" })
        for (int i = 1; i <= 4; ++i)
            kept.add (stem + juce::String (i));
    expectPresetKeepsOnly (content, unit, kept);
}

TEST_F (StepSeqPanelTest, PowerOffDisablesAllButDiceAndDiceStillWritesAndClears)
{
    load ("MOD:250");
    auto& unit = stepSeq (24);
    unit.powerButton.setToggleState (false, juce::sendNotificationSync);
    // Called directly so that the enabled states are up to date without waiting for messages.
    unit.updatePowerState();

    for (auto* c : std::initializer_list<juce::Component*> { &unit.steps, &unit.rangeSlider, &unit.gateOutput,
                                                             &unit.openButton, &unit.showButton, &unit.biButton,
                                                             &unit.rateControl, &unit.extraColumn, &unit.dragHandle,
                                                             &unit.ctrlSeqTarget })
        EXPECT_FALSE (c->isEnabled()) << c->getName();
    EXPECT_TRUE (unit.diceButton.isEnabled());

    // Through the button: its right-click flag picks clearing.
    unit.diceButton.rightClicked = false;
    // Calls the handler itself, so no mouse event sets the flag; it has to be set beforehand,
    // false for new steps and true for clearing.
    unit.diceButton.onClick();
    double sum = 0.0;
    for (int i = 0; i < 16; ++i)
        sum += unit.steps.getStepSlider (i).getValue();
    // The new values are not predictable, so the test asks for no more than a sum above zero.
    EXPECT_GT (sum, 0.0) << "the disabled bars show the new steps";

    unit.diceButton.rightClicked = true;
    unit.diceButton.onClick();
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (unit.steps.getStepSlider (i).getValue(), 0.0);
        // A joined step is hidden, so sixteen visible bars show that clearing removed the
        // connections as well as the values.
        EXPECT_TRUE (unit.steps.getStepSlider (i).isVisible()) << "cleared steps are unjoined";
    }
}

TEST_F (StepSeqPanelTest, OpenHidesOnlyTheStepControlsAndShowBringsTheExtraColumn)
{
    load ("MOD:250");
    auto& unit = stepSeq (24);
    unit.openButton.setToggleState (true, juce::sendNotificationSync);
    deliver();
    EXPECT_FALSE (unit.steps.isVisible());
    EXPECT_FALSE (unit.rangeSlider.isVisible());
    EXPECT_FALSE (unit.diceButton.isVisible());
    EXPECT_TRUE (unit.biButton.isVisible());
    EXPECT_TRUE (unit.rateControl.isVisible());

    // Written while the bars are hidden, so the shape must be picked up when they are shown again.
    unit.unitTree.setProperty ("M_E0_s0", 4.0, nullptr);
    unit.openButton.setToggleState (false, juce::sendNotificationSync);
    deliver();
    EXPECT_TRUE (unit.steps.isVisible());
    EXPECT_EQ (static_cast<int> (unit.steps.getStepSlider (0).getProperties()["shape"]), 4) << "shown again, re-read";

    EXPECT_FALSE (unit.extraColumn.isVisible());
    unit.showButton.setToggleState (true, juce::sendNotificationSync);
    deliver();
    EXPECT_TRUE (unit.extraColumn.isVisible());
    EXPECT_GT (unit.extraColumn.getWidth(), 0);
}

TEST_F (StepSeqPanelTest, GateOutputAndBiReachTheStepBarsAndKnobsReadAsTheirTexts)
{
    load ("MOD:250");
    auto& unit = stepSeq (24);
    unit.gateOutput.getKnob (Mod_StepSeqNumboxPanel::gateKnob).slider.setValue (0.25);
    unit.gateOutput.getKnob (Mod_StepSeqNumboxPanel::outputKnob).slider.setValue (0.5);
    unit.biButton.setToggleState (true, juce::sendNotificationSync);
    deliver();
    // Gate and output reach the bars through timers; calling both callbacks by hand replaces the
    // wait.
    unit.timerCallback (Mod_StepSeqPanel::gateTimerId);
    unit.timerCallback (Mod_StepSeqPanel::outputTimerId);

    // One bar in the middle stands for the sixteen, as gate, output and bi apply to the whole row
    // and not to a single step.
    const auto& p = unit.steps.getStepSlider (7).getProperties();
    EXPECT_EQ (static_cast<double> (p["gate"]), 0.25);
    EXPECT_EQ (static_cast<double> (p["output"]), 0.5);
    EXPECT_EQ (static_cast<int> (p["biflag"]), 1);

    auto& shuffle = unit.extraColumn.getKnob (Mod_StepSeqExpansionPanel::shuffleKnob).slider;
    EXPECT_EQ (shuffle.getMinimum(), -1.0);
    EXPECT_EQ (shuffle.getTextFromValue (-1.0), "-100%");
    // The percentage is cut off, not rounded: 0.999 is 99.9% and reads "99".
    EXPECT_EQ (unit.gateOutput.getKnob (0).slider.getTextFromValue (0.999), "99");
    EXPECT_EQ (unit.rateControl.freeRateKnob.slider.getTextFromValue (1.0), "4    Hz");
}

TEST_F (StepSeqPanelTest, TheLayoutGivesSixteenWholePixelStepsAndMinimisedOnlyTheStrip)
{
    load ("MOD:250");
    auto& unit = stepSeq (24);
    ASSERT_GT (unit.getWidth(), 0);
    // Two pixels of the width are not shared out and the rest must divide by 16, as in 162 = 16 *
    // 10 + 2. A remainder would leave steps of unequal or broken width.
    EXPECT_EQ ((unit.steps.getWidth() - 2) % 16, 0);
    EXPECT_TRUE (unit.getLocalBounds().contains (unit.gateOutput.getBounds()));
    EXPECT_LT (unit.rangeSlider.getBottom(), unit.steps.getY());
    EXPECT_LT (unit.steps.getBottom(), unit.rateControl.getY());
    EXPECT_GT (unit.openButton.getX(), unit.steps.getRight());

    const auto stepsBounds = unit.steps.getBounds();
    unit.minimiseButton.setToggleState (true, juce::sendNotificationSync);
    // Lays the panel out again in its minimised state; the steps must keep the bounds they had
    // before.
    unit.resized();
    EXPECT_EQ (unit.steps.getBounds(), stepsBounds);
}
