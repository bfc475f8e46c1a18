/*
 * Drives the sequencer model the way its owners do: settings and grids arrive as properties of a
 * "trigseq" tree or through setParameter, and the results are read back as lanes, probabilities
 * and public fields. Grid and probability-row edits take effect in two stages. A timer callback,
 * called directly here so that no test waits for a real timer, re-reads the tree, and
 * copyPatternLanes then makes the result the active lanes and probabilities. A test that skips the
 * copy still sees the previous active state. The last tests check the settings table against the
 * model, the processor's tree and the number keys.
 */
#include "dsp/common/CtrlSeqFields.h"
#include "core/KWCorvelAudioProcessor.h"
#include "tests/support/AllocationCounter.h"

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace
{
/** A model attached to a "trigseq" tree holding the default lane probabilities. */
struct SequencerOnTree
{
    SequencerOnTree()
    {
        // The lane is split over two letters with one digit each: lane 9 is "A6_l9", lane 10 is
        // "A6_m0" and lane 15 is "A6_m5". The values are in place before the model attaches.
        for (int lane = 0; lane < 16; ++lane)
            trigseq.setProperty ((lane < 10 ? "A6_l" : "A6_m") + juce::String (lane % 10), 1.0, nullptr);

        // The root starts without pattern rows, so a test decides which patterns have stored
        // probabilities; probabilities() needs this child to append to.
        trigseq.appendChild (juce::ValueTree (GateCtrlSeqData::probabilityRootType), nullptr);
        data->attachToTree (trigseq);
    }

    juce::ValueTree grid (int pattern)
    {
        // Patterns count from 0 in the tests but from 1 in the tree, so pattern 0 is the child
        // whose type ends in "1". An existing child is returned, so repeated calls edit the same
        // grid.
        const juce::String type = GateCtrlSeqData::gridTypePrefix + juce::String (pattern + 1);
        auto child = trigseq.getChildWithName (type);
        if (! child.isValid())
        {
            child = juce::ValueTree (type);
            trigseq.appendChild (child, nullptr);
        }
        return child;
    }

    // Appends a new row on each call without looking for an old one, so call it once per pattern
    // and keep the handle. A ValueTree handle shares its data, so properties set on the returned
    // row appear in the attached tree.
    juce::ValueTree probabilities (int pattern)
    {
        auto root = trigseq.getChildWithName (GateCtrlSeqData::probabilityRootType);
        juce::ValueTree row ("ptrn" + juce::String (pattern + 1));
        root.appendChild (row, nullptr);
        return row;
    }

    // Declaration order matters: data is built last from the undo manager's address and destroyed
    // first, so that pointer stays valid for the model's whole life.
    juce::UndoManager undoManager;
    juce::ValueTree trigseq { "trigseq" };
    std::unique_ptr<GateCtrlSeqData> data = std::make_unique<GateCtrlSeqData> (&undoManager);
};

/** What the engine would do with a lane at each of the 32 sequence positions: 'F' a range
    starts there (it may fire), 'H' inside a range (the lane holds its decision), '.' off. */
std::string laneSteps (const GateCtrlSeqData::LaneRanges& ranges)
{
    std::string steps;
    for (int s = 0; s < GateCtrlSeqData::maxSteps; ++s)
    {
        char code = '.';
        // The first range containing the step decides its letter, so where ranges overlap their
        // order in the list counts. A range starting at -3 never yields 'F', since no step equals
        // its start.
        for (const auto& r : ranges)
        {
            if (r.contains (s))
            {
                code = s == r.start ? 'F' : 'H';
                break;
            }
        }
        steps += code;
    }
    return steps;
}

// Pads a short pattern with "off" steps to the 32 characters laneSteps returns. The pattern must
// not exceed 32 characters, or the unsigned subtraction wraps to a huge count.
std::string steps (const char* pattern) { return std::string (pattern) + std::string (32 - std::strlen (pattern), '.'); }
} // namespace

TEST (GateCtrlSeqData, RangeValuesOfTheSelectedPatternBecomeItsLanes)
{
    struct Row
    {
        const char* value;
        int lane;
        std::string expected;
    };

    // Values read as lane_start_length. "2_-3_5" covers -3 to 1, so only steps 0 and 1 show, both
    // held; "4_30_10" covers 30 to 39, of which 30 and 31 lie in the sequence. "x_y_z" adds an
    // empty range to lane 0, which therefore still shows the sixteen steps of the first row.
    const Row rows[] {
        { "0_0_16", 0, steps ("FHHHHHHHHHHHHHHH") },
        { "3_4_2", 3, steps ("....FH") },
        { "5_3_0", 5, steps ("") },                            // empty: never fires
        { "2_-3_5", 2, steps ("HH") },                         // started before the sequence
        { "4_30_10", 4, steps ("..............................FH") },
        { "6_40_2", 6, steps ("") },                           // past the longest sequence
        { "16_0_4", -1, "" },                                  // no lane 16: skipped
        { "1_2", -1, "" },                                     // two tokens: skipped
        { "x_y_z", 0, steps ("FHHHHHHHHHHHHHHH") },            // no numbers: lane 0, empty range
        { "\"7_1_2\"", 7, steps ("") },                       // one quoted token: skipped
    };

    SequencerOnTree t;
    auto grid = t.grid (0);
    // Each value gets its own property, "G0" to "G9", so all ten are present together when the
    // pattern is parsed.
    for (int i = 0; i < (int) std::size (rows); ++i)
        grid.setProperty ("G" + juce::String (i), rows[i].value, nullptr);

    // The edits only start timer 0; the parsing happens in its callback, which also stops the
    // timer.
    EXPECT_TRUE (t.data->isTimerRunning (0));
    t.data->timerCallback (0);
    EXPECT_FALSE (t.data->isTimerRunning (0));

    // The counter starts just before the copy and is read right after it, so the allocations of
    // the setup and of the string comparisons stay out of the count.
    AllocationCounter allocations;
    t.data->copyPatternLanes();
    EXPECT_EQ (allocations.count(), 0u);

    const auto& lanes = t.data->getActiveLanes();
    for (const auto& row : rows)
    {
        // Rows with lane -1 have no lane of their own to compare; they must merely leave the
        // others undisturbed.
        if (row.lane >= 0)
        {
            EXPECT_EQ (laneSteps (lanes[(size_t) row.lane]), row.expected) << row.value;
        }
    }

    // No valid row names these lanes. Lane 1 would show steps if the two-token "1_2" were taken as
    // a range.
    for (int lane : { 1, 8, 15 })
        EXPECT_EQ (laneSteps (lanes[(size_t) lane]), steps ("")) << lane;
}

TEST (GateCtrlSeqData, OnlyGridPropertiesBeginningWithGRestartTheLaneTimer)
{
    SequencerOnTree t;
    // Creating the grid child, which this call does too, must leave the timer stopped just as the
    // "x1" property does.
    t.grid (0).setProperty ("x1", "0_0_4", nullptr);
    EXPECT_FALSE (t.data->isTimerRunning (0));

    t.grid (0).setProperty ("G1", "1_0_4", nullptr);
    EXPECT_TRUE (t.data->isTimerRunning (0));
    t.data->timerCallback (0);
    t.data->copyPatternLanes();

    // The re-read takes every property of the pattern, the unnoticed one too.
    EXPECT_EQ (laneSteps (t.data->getActiveLanes()[0]), steps ("FHHH"));
    EXPECT_EQ (laneSteps (t.data->getActiveLanes()[1]), steps ("FHHH"));
}

TEST (GateCtrlSeqData, LaneProbabilitiesFollowTheSelectedPattern)
{
    SequencerOnTree t;
    auto& data = *t.data;

    // "A6_m5" is lane 15 of the selected pattern (0); out-of-range lanes and values are ignored.
    t.trigseq.setProperty ("A6_m5", 0.25, nullptr);
    // "A6_m6" would be lane 16, one past the last. The NaN on the next line must leave lane 3 at
    // the 1.0 it was given before attaching.
    t.trigseq.setProperty ("A6_m6", 0.5, nullptr);
    t.trigseq.setProperty ("A6_l3", std::numeric_limits<double>::quiet_NaN(), nullptr);
    EXPECT_FLOAT_EQ (data.getStoredPatterns().probability[0][15], 0.25f);
    EXPECT_FLOAT_EQ (data.getStoredPatterns().probability[0][3], 1.0f);

    // A single lane edit reaches the stored pattern without a timer callback, but the active
    // probabilities still need this copy.
    data.copyPatternLanes();
    EXPECT_FLOAT_EQ (data.getActiveProbabilities()[15], 0.25f);

    // Pattern 3 is selected while "probptrn" has no "ptrn4": its probabilities go back to 1.
    data.setParameter ("S_i0", 3.0f);
    // The lane keys write into whichever pattern is selected, so this now lands in pattern 3 and
    // not in pattern 0.
    t.trigseq.setProperty ("A6_l0", 0.5, nullptr);
    EXPECT_FLOAT_EQ (data.getStoredPatterns().probability[3][0], 0.5f);
    EXPECT_TRUE (data.isTimerRunning (2));
    // The callback of timer 2 re-reads the selected pattern's row from the tree. With no row
    // there, the 0.5 just stored is replaced by 1.
    data.timerCallback (2);
    EXPECT_FLOAT_EQ (data.getStoredPatterns().probability[3][0], 1.0f);

    // With a "ptrn4" its values are read, a missing lane reads 1.
    auto row = t.probabilities (3);
    // Row keys count lanes from 1, so "prob1" is lane 0. The 4.0 for lane 1 is above the range and
    // reads back as 1, as does lane 15, whose "prob16" is absent.
    row.setProperty ("prob1", 0.3, nullptr);
    row.setProperty ("prob2", 4.0, nullptr);
    data.timerCallback (2);
    data.copyPatternLanes();
    const auto& active = data.getActiveProbabilities();
    EXPECT_FLOAT_EQ (active[0], 0.3f);
    EXPECT_FLOAT_EQ (active[1], 1.0f);
    EXPECT_FLOAT_EQ (active[15], 1.0f);
}

TEST (GateCtrlSeqData, PatternTwelveKeepsTheLanesAndProbabilitiesInUse)
{
    SequencerOnTree t;
    auto& data = *t.data;
    t.grid (0).setProperty ("G1", "2_0_8", nullptr);
    t.grid (1).setProperty ("G1", "9_0_8", nullptr);
    auto row = t.probabilities (0);
    row.setProperty ("prob3", 0.4, nullptr);
    // Reads the grids and probabilities of both patterns in one go, so no timer callback is needed
    // before the copy.
    data.rebuildPatterns();

    data.copyPatternLanes();
    EXPECT_EQ (laneSteps (data.getActiveLanes()[2]), steps ("FHHHHHHH"));

    // The selection changes, yet the next copy must leave pattern 0's lanes and its 0.4 in use
    // instead of clearing them.
    data.setParameter ("S_i0", 12.0f);
    data.copyPatternLanes();
    EXPECT_EQ (laneSteps (data.getActiveLanes()[2]), steps ("FHHHHHHH"));
    EXPECT_FLOAT_EQ (data.getActiveProbabilities()[2], 0.4f);

    // A return to a pattern with a grid replaces everything: lane 2 empties, lane 9 fills, and the
    // 0.4 gives way to 1 because pattern 1 has no probability row.
    data.setParameter ("S_i0", 1.0f);
    data.copyPatternLanes();
    EXPECT_EQ (laneSteps (data.getActiveLanes()[2]), steps (""));
    EXPECT_EQ (laneSteps (data.getActiveLanes()[9]), steps ("FHHHHHHH"));
    EXPECT_FLOAT_EQ (data.getActiveProbabilities()[2], 1.0f);
}

TEST (GateCtrlSeqData, LanesChangeOnTheAudioSideOnlyWhenAPatternWasHandedOver)
{
    SequencerOnTree t;
    auto& data = *t.data;
    data.copyPatternLanes();

    // A new grid is parsed and handed over, but the lanes in use change only at the next
    // copy, and a copy without a new hand-over changes nothing.
    t.grid (0).setProperty ("G1", "0_0_2", nullptr);
    data.timerCallback (0);
    EXPECT_EQ (laneSteps (data.getActiveLanes()[0]), steps (""));

    std::size_t allocationCount = 0;
    // The counter lives only inside the lambda, so the sum covers the two copies, with and without
    // a hand-over, and none of the work done by the checks between them.
    auto copyOnAudioSide = [&]
    {
        AllocationCounter allocations;
        data.copyPatternLanes();
        allocationCount += allocations.count();
    };

    copyOnAudioSide();
    EXPECT_EQ (laneSteps (data.getActiveLanes()[0]), steps ("FH"));
    copyOnAudioSide();
    EXPECT_EQ (laneSteps (data.getActiveLanes()[0]), steps ("FH"));
    EXPECT_EQ (allocationCount, 0u);
}

TEST (GateCtrlSeqData, ClockSettingsComeFromTheKeyLetter)
{
    using Probe = std::function<float (const GateCtrlSeqData&)>;
    struct Row
    {
        const char* key;
        float value;
        Probe probe;
        float expected;
    };

    // Row order matters, because one model takes them all. The infinite "S_h0" must leave the 11
    // set earlier, and the unknown "S_z0" and the too short "S" must leave the selected pattern at
    // 5. The 2.7 for the clock type loses its fraction and becomes 2.
    const Row rows[] {
        { "S_b0", 0.0f, [] (auto& d) { return (float) d.syncToHost; }, 0.0f },
        { "S_c0", 2.7f, [] (auto& d) { return (float) d.clockType; }, 2.0f },
        { "S_d0", 7.0f, [] (auto& d) { return (float) d.syncRateIndex; }, 7.0f },
        { "S_e0", 0.8f, [] (auto& d) { return d.freeRate.load(); }, 0.8f },
        { "S_f0", -0.5f, [] (auto& d) { return d.swing.load(); }, -0.5f },
        { "S_g0", 1.0f, [] (auto& d) { return (float) d.ctrlSeqPower; }, 1.0f },
        { "S_h0", 11.0f, [] (auto& d) { return (float) d.lastStepIndex; }, 11.0f },
        { "S_i0", 5.0f, [] (auto& d) { return (float) d.selectedPattern; }, 5.0f },
        { "S_h0", std::numeric_limits<float>::infinity(), [] (auto& d) { return (float) d.lastStepIndex; }, 11.0f },
        { "S_z0", 3.0f, [] (auto& d) { return (float) d.selectedPattern; }, 5.0f },
        { "S", 3.0f, [] (auto& d) { return (float) d.selectedPattern; }, 5.0f },
    };

    SequencerOnTree t;
    for (const auto& row : rows)
    {
        t.data->setParameter (row.key, row.value);
        EXPECT_FLOAT_EQ (row.probe (*t.data), row.expected) << row.key;
    }
}

TEST (GateCtrlSeqData, TreeSettingsFollowTheirKeysAndAGoneKeyMeansItsDefault)
{
    using Probe = std::function<float (const GateCtrlSeqData&)>;
    struct Row
    {
        const char* key;
        double value;
        Probe probe;
        float expected, whenGone;
    };

    const Row rows[] {
        { "A6_b0", 0.0, [] (auto& d) { return (float) d.syncToHost; }, 0.0f, 1.0f },
        { "A6_c0", 2.0, [] (auto& d) { return (float) d.clockType; }, 2.0f, 0.0f },
        { "A6_d0", 7.0, [] (auto& d) { return (float) d.syncRateIndex; }, 7.0f, 11.0f },
        { "A6_e0", 0.8, [] (auto& d) { return d.freeRate.load(); }, 0.8f, 0.5f },
        { "A6_f0", -0.5, [] (auto& d) { return d.swing.load(); }, -0.5f, 0.0f },
        { "A6_g0", 1.0, [] (auto& d) { return (float) d.ctrlSeqPower; }, 1.0f, 0.0f },
        { "A6_h0", 11.0, [] (auto& d) { return (float) d.lastStepIndex; }, 11.0f, 15.0f },
        { "A6_i0", 5.0, [] (auto& d) { return (float) d.selectedPattern; }, 5.0f, 0.0f },
    };

    SequencerOnTree t;
    // Each key is set, checked and removed again, so every row also shows the fallback: "A6_h0"
    // gives 11 while present and 15 once gone.
    for (const auto& row : rows)
    {
        t.trigseq.setProperty (row.key, row.value, nullptr);
        EXPECT_FLOAT_EQ (row.probe (*t.data), row.expected) << row.key;
        t.trigseq.removeProperty (row.key, nullptr);
        EXPECT_FLOAT_EQ (row.probe (*t.data), row.whenGone) << row.key;
    }

    // Other "A6_" keys and the same names in a pattern's child leave the settings alone.
    t.trigseq.setProperty ("A6_g1", 1.0, nullptr);
    t.grid (0).setProperty ("A6_g0", 1.0, nullptr);
    EXPECT_FALSE (t.data->ctrlSeqPower);

    // A tree that holds the keys when the model attaches is read at once.
    juce::ValueTree stored ("trigseq");
    stored.setProperty ("A6_g0", 1.0, nullptr).setProperty ("A6_i0", 3.0, nullptr);
    GateCtrlSeqData attached (nullptr);
    attached.attachToTree (stored);
    EXPECT_TRUE (attached.ctrlSeqPower);
    EXPECT_EQ (attached.selectedPattern, 3);
}

TEST (GateCtrlSeqData, LaneNumbersOutsideTheTableReadAsIdle)
{
    SequencerOnTree t;
    auto& data = *t.data;
    EXPECT_FALSE (data.ctrlSeqPower);

    // The table is indexed from 0 but getLaneState counts from 1: states[0] answers for lane 1 and
    // states[15] for lane 16. Lane 2 is inside the table but unset, so it gives offset 0, while
    // lanes outside it give -1.
    GateCtrlSeqData::LaneStates states {};
    states[0] = { 37, true };
    states[15] = { 5, true };
    data.setLaneStates (states);

    struct Row
    {
        int lane;
        int offset;
        bool gate;
    };

    for (const auto& row : { Row { 1, 37, true }, Row { 16, 5, true }, Row { 2, 0, false }, Row { 0, -1, false },
                             Row { 17, -1, false }, Row { -3, -1, false } })
    {
        const auto state = data.getLaneState (row.lane);
        EXPECT_EQ (state.eventOffset, row.offset) << row.lane;
        EXPECT_EQ (state.gate, row.gate) << row.lane;
    }
}

TEST (GateCtrlSeqData, KeysItReadsAsNumbersAreItsSettingsAndProbabilities)
{
    // Setting letters count only with the digit 0, so "A6_e0" is a number key and "A6_e1" is not.
    // "A6_l" and "prob" fail because the lane digit is missing.
    const std::pair<const char*, bool> cases[] {
        { "A6_a0", true },  { "A6_e0", true },    { "A6_i0", true },   { "A6_l0", true },    { "A6_m5", true },
        { "pattern", true }, { "prob1", true },   { "prob16", true },  { "A6_j0", false },   { "A6_k5", false },
        { "A6_e1", false }, { "A6_n0", false },   { "prob", false },   { "probx", false },   { "r0", false },
        { "A6_l", false },
    };

    for (const auto& [key, isNumber] : cases)
        EXPECT_EQ (GateCtrlSeqData::isNumberKey (key), isNumber) << key;
}

TEST (CtrlSeqFields, EverySettingStartsAtItsFieldsDefaultAndTheTreeHoldsIt)
{
    GateCtrlSeqData data (nullptr, false);
    KWCorvelAudioProcessor processor;
    const auto& tree = processor.trigseq;

    for (const auto& field : CtrlSeqFields::settings)
    {
        const auto key = FieldTrees::keyOf (CtrlSeqFields::section.prefix, field.letter, field.valueDigit());
        EXPECT_EQ (field.locate (data).value(), field.defaultValue) << key.toString();
        // A missing property would convert to 0 and pass for every field whose default is 0, so
        // its presence is required first.
        ASSERT_TRUE (tree.hasProperty (key)) << key.toString();
        EXPECT_EQ (static_cast<double> (tree[key]), static_cast<double> (field.defaultValue)) << key.toString();
        EXPECT_TRUE (GateCtrlSeqData::isNumberKey (key.toString())) << key.toString();
    }
}

TEST (CtrlSeqFields, ALoadsHandOverTakesEverySetting)
{
    // Each setting of one model moved off its default, then taken by another whole.
    GateCtrlSeqData loaded (nullptr, false), running (nullptr, false);
    // Picks 1 for a default of 0 and 0 for any other, so each setting is sure to differ from its
    // default.
    for (const auto& field : CtrlSeqFields::settings)
        loaded.setParameter (juce::String ("S_") + field.letter + "0", field.defaultValue == 0.0f ? 1.0f : 0.0f);

    running.copySettingsFrom (loaded);
    for (const auto& field : CtrlSeqFields::settings)
        EXPECT_EQ (field.locate (running).value(), field.locate (loaded).value()) << field.letter;
    // Without this check the comparison above would also hold if neither model had moved off its
    // defaults.
    for (const auto& field : CtrlSeqFields::settings)
        EXPECT_NE (field.locate (running).value(), field.defaultValue) << field.letter;
}
