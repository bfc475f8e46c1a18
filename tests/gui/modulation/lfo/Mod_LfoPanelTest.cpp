/*
 * Drives LFO units in a rack through their own controls and checks what reaches the state tree,
 * the undo history, the layout and the neighbouring units. Each test loads a rack string, fetches
 * a panel with lfo() and acts on it, then reads the result from the panel or from its unitTree.
 * The fixture's content, processor and undo manager are shared by these steps. Clicks, value
 * notifications and relayouts arrive through the message loop, so a test pumps messages before it
 * checks their effect.
 */
#include "gui/modulation/lfo/Mod_LfoPanel.h"
#include "tests/gui/modulation/ModRackFixture.h"
#include "tests/support/MessagePump.h"

namespace
{
/** A rack holding LFO units, as the editor builds it after a load. */
class LfoPanelTest : public ModRackFixture
{
protected:
    // The cast gives null both for an index without a unit and for a unit of another kind, and the
    // expectation then reports the index that was asked for.
    Mod_LfoPanel& lfo (int unitIndex)
    {
        auto* lfoPanel = dynamic_cast<Mod_LfoPanel*> (content.findUnit (unitIndex));
        EXPECT_NE (lfoPanel, nullptr) << unitIndex;
        return *lfoPanel;
    }

    /** Lets the controls' value listeners, which the framework calls asynchronously, run. */
    static void deliver() { MessagePump::run (5); }

    // Asks the slider to format a value without moving it, so nothing is written to the state.
    static juce::String textOf (KwModulatableKnob& knob, double value) { return knob.slider.getTextFromValue (value); }
};

// The keys resetToDefaults writes, in its order, with their defaults.
const std::vector<std::pair<const char*, double>> resetOrder {
    { "a0", 1.0 }, { "z0", 0.0 }, { "z1", 0.0 }, { "0", 0.0 },  { "c0", 0.0 }, { "d0", 0.0 }, { "e0", 0.0 },
    { "f0", 0.0 }, { "h0", 0.0 }, { "i0", 0.0 }, { "j0", 8.0 }, { "j1", 0.0 }, { "j2", 0.0 }, { "j3", 0.0 },
    { "j4", 0.0 }, { "k0", 0.30000001192092896 }, { "k1", 0.0 }, { "k2", 0.0 }, { "k3", 0.0 }, { "k4", 0.0 },
    { "g0", 0.0 }, { "l0", 0.0 }, { "l1", 0.0 }, { "l2", 0.0 }, { "m0", 0.5 }, { "m1", 0.0 }, { "m2", 0.0 },
    { "n0", 0.0 }, { "n1", 0.0 }, { "n2", 0.0 }, { "o0", 1.0 }, { "o1", 0.0 }, { "o2", 0.0 },
};

// Value tree listeners are called synchronously, so the log is complete as soon as the writing
// call returns. Setting a property to the value it already has sends no notification and would be
// missing here.
struct WriteLog : juce::ValueTree::Listener
{
    // Names are added with their prefix and duplicates are kept, so a key written twice would also
    // break the comparison with the expected order.
    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& key) override { keys.add (key.toString()); }
    juce::StringArray keys;
};
} // namespace

TEST_F (LfoPanelTest, EveryLfoIndexGetsTheLfoPanelWithItsIdentity)
{
    // The leading digits of a code are the unit index plus one: "10" gives unit 0 and "80" gives
    // unit 7.
    load ("MOD:10 80");

    for (int index : { 0, 7 })
    {
        auto& lfoPanel = lfo (index);
        // Indices start at zero and names at one, so index 7 reads "LFO8". The drag handle has to
        // carry the same text, as a drop target identifies the source by it.
        const auto name = "LFO" + juce::String (index + 1);
        EXPECT_EQ (lfoPanel.titleLabel.getText(), name);
        EXPECT_EQ (lfoPanel.dragHandle.getSourceName(), name);
        EXPECT_EQ (lfoPanel.unitColour, juce::Colour (0xff00502d));
        EXPECT_EQ (lfoPanel.unitPresetExtension, ".mlfo");
        // The comparison is exact, so the f suffix matters: as a double, 0.75377 is a different
        // number. This is the factor while "Show" is off.
        EXPECT_EQ (lfoPanel.getWidthFactor(), 0.75377f);
        EXPECT_TRUE (lfoPanel.ctrlSeqTarget.isVisible());
    }
}

// Moves every key 0.25 away from its default, logs the writes of a single reset, compares their
// order and values with resetOrder, and then takes them all back with one undo.
TEST_F (LfoPanelTest, ResetWritesEveryKeyInOrderAsOneUndoableStep)
{
    load ("MOD:10");
    auto& lfoPanel = lfo (0);
    // A ValueTree copy is a handle to the same data, so the panel's later writes are visible
    // through it.
    auto tree = lfoPanel.unitTree;

    // Away from every default first, so that each write of the reset shows.
    for (const auto& [key, value] : resetOrder)
        tree.setProperty ("M_A0_" + juce::String (key), value + 0.25, nullptr);

    // Created after the shifting writes above, so that it holds those of the reset alone.
    WriteLog log;
    tree.addListener (&log);
    // Starts a new step, so that the one undo below covers the reset as a unit.
    undo.beginNewTransaction();
    lfoPanel.resetToDefaults();
    // The log lives on the stack and must be detached before it goes out of scope. Detaching it
    // here also keeps the writes of the undo out of it.
    tree.removeListener (&log);

    juce::StringArray expected;
    for (const auto& [key, value] : resetOrder)
    {
        expected.add ("M_A0_" + juce::String (key));
        EXPECT_EQ (static_cast<double> (tree["M_A0_" + juce::String (key)]), value) << key;
    }
    EXPECT_EQ (log.keys, expected);

    // Two keys from different places in the order both return to their shifted values, "0" to 0.25
    // and "k0" to about 0.55, which a reset split over several steps would not give.
    undo.undo();
    EXPECT_EQ (static_cast<double> (tree["M_A0_k0"]), 0.30000001192092896 + 0.25);
    EXPECT_EQ (static_cast<double> (tree["M_A0_0"]), 0.25);
}

// Follows the two ways a panel comes into being: an inserted unit has its defaults written, while
// a rebuilt one must take over the stored values and leave the undo history empty.
TEST_F (LfoPanelTest, ANewUnitGetsItsDefaultsAndARebuiltOneAdoptsItsTreeWithoutAnUndoStep)
{
    load ("");
    content.insertUnitFromSlot (2, 0);
    settle();
    auto& added = lfo (2);
    EXPECT_EQ (added.unitTree, processor.modmain.getChildWithName ("M_A2_"));
    // This is 0.3f widened to double; a plain 0.3 would not compare equal.
    EXPECT_EQ (static_cast<double> (added.unitTree["M_A2_k0"]), 0.30000001192092896);
    EXPECT_EQ (static_cast<double> (added.unitTree["M_A2_j0"]), 8.0);
    EXPECT_EQ (static_cast<double> (added.unitTree["M_A2_o0"]), 1.0);

    // The tree's type is also the prefix of its keys, and the 5 in it is the unit index that code
    // "60" brings back below.
    juce::ValueTree stored ("M_A5_");
    stored.setProperty ("M_A5_m0", 0.75, nullptr).setProperty ("M_A5_g0", 3.0, nullptr).setProperty ("M_A5_z1", true, nullptr);
    processor.modmain.appendChild (stored, nullptr);
    processor.modmain.setProperty ("M_Z0_b0", "MOD:30 60", nullptr);
    // The insertion above may have left steps behind. With the history cleared, canUndo() at the
    // end answers for the rebuild alone.
    undo.clearUndoHistory();
    content.rebuildFromState();
    // Lets late value notifications through before the checks, since one that wrote through the
    // undo manager would show only then.
    deliver();

    auto& rebuilt = lfo (5);
    // Equality of value trees means the same underlying object, so this proves the panel adopted
    // the stored tree and did not make an equal copy.
    EXPECT_EQ (rebuilt.unitTree, stored);
    EXPECT_EQ (static_cast<double> (stored["M_A5_m0"]), 0.75);
    EXPECT_EQ (rebuilt.extraRow.getValue (Mod_LfoExpansionPanel::offsetKnob), 0.75f);
    EXPECT_EQ (rebuilt.waveformSelector.getCurrentIndex(), 3);
    EXPECT_TRUE (rebuilt.showButton.getToggleState());
    EXPECT_FALSE (undo.canUndo());
}

// Each preset value lies 0.5 above its default and the unit starts at its defaults. A protected
// key therefore still reads its default afterwards and any other key reads 0.5 more: "j1" stays
// 0.0 while "j0" goes from 8.0 to 8.5.
TEST_F (LfoPanelTest, APresetLeavesPowerMinimiseShowAndEverySlotAlone)
{
    load ("MOD:10");
    auto& lfoPanel = lfo (0);
    auto tree = lfoPanel.unitTree;

    // Four keys here, eight from "j" and "k" and eight from "l" to "o" make twenty. The loops
    // start at 1, so "j0" and the other keys ending in 0 remain open to presets.
    juce::StringArray protectedKeys { "a0", "b0", "z0", "z1" };
    for (auto* stem : { "j", "k" })
        for (int i = 1; i <= 4; ++i)
            protectedKeys.add (stem + juce::String (i));
    for (auto* stem : { "l", "m", "n", "o" })
        for (int i = 1; i <= 2; ++i)
            protectedKeys.add (stem + juce::String (i));
    // Compares the order as well, so a key added to the panel's list must be added here at the
    // same place.
    EXPECT_EQ (lfoPanel.commonKeys, protectedKeys);

    lfoPanel.resetToDefaults();
    // A deep copy is needed, because a second handle would change along with the tree.
    const auto before = tree.createCopy();
    juce::ValueTree preset ("Preset");
    // Preset keys carry no unit prefix, so "j0" in the preset has to land in "M_A0_j0" of this
    // unit.
    for (const auto& [key, value] : resetOrder)
        preset.setProperty (key, value + 0.5, nullptr);
    lfoPanel.applyUnitPreset (preset);

    for (const auto& [key, value] : resetOrder)
    {
        const auto name = "M_A0_" + juce::String (key);
        const bool kept = protectedKeys.contains (key);
        EXPECT_EQ (static_cast<double> (tree[name]), kept ? value : value + 0.5) << key;
    }
    EXPECT_EQ (tree["M_A0_a0"], before["M_A0_a0"]);
}

TEST_F (LfoPanelTest, ValueTextsOfTheExtraRowAndTheRate)
{
    load ("MOD:10");
    auto& lfoPanel = lfo (0);
    auto& row = lfoPanel.extraRow;

    struct Case
    {
        Mod_LfoExpansionPanel::Knob knob;
        double value;
        const char* text;
    };
    // The offset is centred: 0.5 is zero and the ends are -100 and +100. At 0.501 the offset is
    // 0.2, which loses its fraction but keeps its sign, hence "+0". The level is cut off, not
    // rounded: 0.999 gives 99.9 and shows "99".
    const Case cases[] {
        { Mod_LfoExpansionPanel::offsetKnob, 0.501, "+0" },  { Mod_LfoExpansionPanel::offsetKnob, 0.5, "0" },
        { Mod_LfoExpansionPanel::offsetKnob, 0.0, "-100" },  { Mod_LfoExpansionPanel::offsetKnob, 1.0, "+100" },
        { Mod_LfoExpansionPanel::phaseKnob, 1.0, "360" },    { Mod_LfoExpansionPanel::smoothKnob, 0.5, "50%" },
        { Mod_LfoExpansionPanel::levelKnob, 1.0, "100" },    { Mod_LfoExpansionPanel::levelKnob, 0.999, "99" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (textOf (row.getKnob (c.knob), c.value), c.text) << c.text;

    // What a new unit shows.
    auto& rate = lfoPanel.rateControl;
    EXPECT_EQ (textOf (rate.syncRateKnob, rate.syncRateKnob.slider.getValue()), "1/2");
    EXPECT_EQ (textOf (rate.freeRateKnob, rate.freeRateKnob.slider.getValue()), "0.31 Hz");
    EXPECT_EQ (textOf (row.getKnob (Mod_LfoExpansionPanel::offsetKnob), 0.5), "0");
    EXPECT_EQ (row.getLabel (Mod_LfoExpansionPanel::smoothKnob).getText(), "Smooth");
}

TEST_F (LfoPanelTest, ShowWidensTheUnitAndLaysTheRackOutAgain)
{
    load ("MOD:10 20");
    auto& lfoPanel = lfo (0);
    const int narrow = lfoPanel.getWidth();
    // A unit that was never laid out would have width 0, and any later width would then pass as
    // wider.
    ASSERT_GT (narrow, 0);
    const auto valuesBefore = lfoPanel.unitTree.createCopy();

    lfoPanel.showButton.triggerClick();
    // triggerClick() only posts the click, so the new width is polled for, up to two seconds.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return lfoPanel.getWidth() > narrow; }, 2000));
    EXPECT_EQ (lfoPanel.getWidthFactor(), 1.135f);
    EXPECT_TRUE (static_cast<bool> (lfoPanel.unitTree["M_A0_z1"]));
    EXPECT_GT (lfoPanel.extraRow.getWidth(), 0);
    EXPECT_FALSE (lfoPanel.separator.getPath().isEmpty());
    // With integer coordinates this means the neighbour starts at or beyond the right edge of the
    // widened unit.
    EXPECT_GT (lfo (1).getX(), lfoPanel.getRight() - 1);

    lfoPanel.showButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return lfoPanel.getWidth() == narrow; }, 2000));
    EXPECT_EQ (lfoPanel.getWidthFactor(), 0.75377f);
    EXPECT_TRUE (lfoPanel.separator.getPath().isEmpty());
    // Opening and closing the extra row is a matter of layout and must not alter the values of its
    // knobs.
    EXPECT_EQ (lfoPanel.unitTree["M_A0_m0"], valuesBefore["M_A0_m0"]);
}

TEST_F (LfoPanelTest, PowerOffDisablesEveryControlAndOnEnablesThemAgain)
{
    load ("MOD:10");
    auto& lfoPanel = lfo (0);
    // The power button is left out of the list, as it has to stay usable to switch the unit on
    // again.
    const std::vector<juce::Component*> controls { &lfoPanel.display,     &lfoPanel.showButton, &lfoPanel.extraRow,
                                                   &lfoPanel.waveformSelector, &lfoPanel.rateControl, &lfoPanel.switchRow,
                                                   &lfoPanel.dragHandle,  &lfoPanel.ctrlSeqTarget };

    lfoPanel.powerButton.triggerClick();
    // The display serves as the signal that the power update has run. The other controls are then
    // checked without further waiting, so they have to change in the same pass.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return ! lfoPanel.display.isEnabled(); }, 2000));
    for (auto* control : controls)
        EXPECT_FALSE (control->isEnabled());
    EXPECT_FALSE (static_cast<bool> (lfoPanel.unitTree["M_A0_a0"]));

    lfoPanel.powerButton.triggerClick();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return lfoPanel.display.isEnabled(); }, 2000));
    for (auto* control : controls)
        EXPECT_TRUE (control->isEnabled());
}

TEST_F (LfoPanelTest, AMinimisedUnitLaysOutOnlyItsTitleStrip)
{
    juce::ValueTree stored ("M_A1_");
    stored.setProperty ("M_A1_z0", true, nullptr);
    // The tree goes in before the load so that the panel finds "z0" already set when it is built.
    processor.modmain.appendChild (stored, nullptr);
    load ("MOD:21");

    auto& lfoPanel = lfo (1);
    ASSERT_GT (lfoPanel.getWidth(), 0);
    EXPECT_GT (lfoPanel.titleLabel.getHeight(), 0);
    // The list type is spelled out because pointers to different classes have no common type to
    // deduce.
    for (auto* control : std::initializer_list<juce::Component*> { &lfoPanel.display, &lfoPanel.switchRow, &lfoPanel.rateControl,
                                                                   &lfoPanel.waveformSelector, &lfoPanel.showButton })
        EXPECT_TRUE (control->getBounds().isEmpty());
    EXPECT_FALSE (lfoPanel.display.isEnabled());
}

TEST_F (LfoPanelTest, AUnitRemovedWhileItsCallsArePendingLeavesNothingBehind)
{
    load ("MOD:20");
    content.insertUnitFromSlot (0, 0); // its power update is due 100 ms from now
    settle();
    // This reference must not be used after removeUnit() below.
    auto& lfoPanel = lfo (0);

    // Every kind of call the panel and its parts leave waiting: the display's redraw, the
    // selector's follow, the rate section's note redraw and the value notifications of a switch,
    // "Show" and a knob.
    lfoPanel.waveformSelector.selectIndex (7.0f);
    lfoPanel.rateControl.syncButton.setToggleState (true, juce::sendNotificationSync);
    lfoPanel.switchRow.getSwitch (LfoCtrlButtonPanel::bipolarSwitch).setToggleState (true, juce::sendNotificationSync);
    lfoPanel.extraRow.getKnob (Mod_LfoExpansionPanel::levelKnob).slider.setValue (0.4, juce::sendNotificationSync);
    lfoPanel.showButton.setToggleState (true, juce::sendNotificationSync);
    // The removal proves something only while calls are really pending, so both timers have to be
    // seen running first.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return lfoPanel.rateControl.isTimerRunning (0); }, 1000));
    ASSERT_TRUE (lfoPanel.display.isTimerRunning (LfoWaveDispPanel::redrawTimerId));

    content.removeUnit (0, true);
    settle();
    ASSERT_EQ (content.findUnit (0), nullptr);

    // Past every delay: nothing of the removed panel runs, and its neighbour is untouched.
    MessagePump::run (250);
    // The neighbour must still be enabled and at its closed width: "Show" was switched on in the
    // removed unit only.
    auto& other = lfo (1);
    EXPECT_TRUE (other.display.isEnabled());
    EXPECT_EQ (other.getWidthFactor(), 0.75377f);
    expectRackAgrees ("after the removal");
}
