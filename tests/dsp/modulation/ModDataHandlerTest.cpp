#include "base/StateXmlWriter.h"
#include "dsp/modulation/ModDataHandler.h"
#include "tests/support/AllocationCounter.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <numeric>

namespace
{
/** A model attached to its own "modmain" tree; set() delivers exactly one change, even
    when the value equals the stored one. */
struct ModelOnTree
{
    ModelOnTree() { model->attachToTree (modmain); }

    void set (const juce::String& key, const juce::var& value)
    {
        modmain.setPropertyExcludingListener (model.get(), key, value, nullptr);
        modmain.sendPropertyChangeMessage (key);
    }

    juce::UndoManager undoManager;
    std::unique_ptr<ModDataHandler> model = std::make_unique<ModDataHandler> (&undoManager);
    juce::ValueTree modmain { "modmain" };
};

using Probe = std::function<float (const ModDataHandler&)>;

template <typename T, size_t N>
float sum (const std::array<RelaxedAtomic<T>, N>& entries)
{
    float total = 0.0f;
    for (const auto& e : entries)
        total += static_cast<float> (e.load());
    return total;
}

const float notANumber = std::numeric_limits<float>::quiet_NaN();
} // namespace

TEST (ModDataHandler, DecodesUnitKeysByPositionAndIgnoresKeysOutsideTheTables)
{
    struct Row
    {
        const char* key;
        float value;
        Probe probe;
        float expected;
    };

    // Rows run in order on one model, so an ignored key is seen to leave what an earlier
    // row stored.
    const Row rows[] {
        // Accepted: every kind, modulation slots, indexed fields, spare records.
        { "M_A8_k0", 0.7f, [] (auto& m) { return m.lfoUnits[8].freeRate.base.load(); }, 0.7f },
        { "M_A3_k1", 5.9f, [] (auto& m) { return (float) m.lfoUnits[3].freeRate.source1; }, 5.0f },
        { "M_A3_k2", -0.25f, [] (auto& m) { return (float) m.lfoUnits[3].freeRate.active; }, 1.0f },
        { "M_A3_g0", 6.9f, [] (auto& m) { return (float) m.lfoUnits[3].waveform; }, 6.0f },
        { "M_B2_d0", 0.6f, [] (auto& m) { return (float) m.rndUnits[2].linearGlide; }, 1.0f },
        { "M_C1_f0", 0.1f, [] (auto& m) { return m.envfUnits[1].fall.base.load(); }, 0.1f },
        { "M_D3_d0", 0.2f, [] (auto& m) { return m.xyUnits[3].y.base.load(); }, 0.2f },
        { "M_E0_m5", 0.4f, [] (auto& m) { return m.stepSeqUnits[0].stepValues[15].load(); }, 0.4f },
        { "M_E1_r4", 1.0f, [] (auto& m) { return (float) m.stepSeqUnits[1].connect[14]; }, 1.0f },
        { "M_E2_s3", 9.0f, [] (auto& m) { return (float) m.stepSeqUnits[2].stepShapes[3]; }, 6.0f },
        { "M_E2_s3", -2.0f, [] (auto& m) { return (float) m.stepSeqUnits[2].stepShapes[3]; }, 0.0f },
        { "M_F4_j0", 3.0f, [] (auto& m) { return m.shaperUnits[4].syncedRate.base.load(); }, 3.0f },
        { "M_G1_s0", 4.0f, [] (auto& m) { return (float) m.twodLfoUnits[1].shape; }, 4.0f },
        { "M_H8_f0", 0.3f, [] (auto& m) { return m.macroControls[8].buttonValue.base.load(); }, 0.3f },
        { "M_I2_m5", 1.0f, [] (auto& m) { return m.gateSeqUnits[2].cells[15].load(); }, 1.0f },
        { "M_I2_c0", 8.0f, [] (auto& m) { return (float) m.gateSeqUnits[2].stepSize; }, 8.0f },
        { "M_J1_e0", 12.0f, [] (auto& m) { return (float) m.mathUnits[1].sources[2]; }, 12.0f },
        { "M_J1_k0", 0.25f, [] (auto& m) { return m.mathUnits[1].sourceLevels[2].load(); }, 0.25f },
        { "M_C2_0", 16.0f, [] (auto& m) { return (float) m.envfUnits[2].lane; }, 16.0f },
        { "M_Z0_a0", 0.0f, [] (auto& m) { return (float) m.rackPower; }, 0.0f },

        // Ignored: lanes past the sixteen lanes, unit digits and array indexes past the
        // tables, unknown kinds and letters, short keys, non-finite values.
        { "M_C2_0", 17.0f, [] (auto& m) { return (float) m.envfUnits[2].lane; }, 16.0f },
        { "M_C2_0", -1.0f, [] (auto& m) { return (float) m.envfUnits[2].lane; }, 16.0f },
        { "M_A9_k0", 0.9f, [] (auto& m) { return m.lfoUnits[8].freeRate.base.load(); }, 0.7f },
        { "M_A/_k0", 0.9f, [] (auto& m) { return m.lfoUnits[0].freeRate.base.load(); }, 0.3f },
        { "M_E5_m5", 0.9f, [] (auto& m) { return m.stepSeqUnits[4].stepValues[15].load(); }, 0.0f },
        { "M_E0_r5", 1.0f, [] (auto& m) { return sum (m.stepSeqUnits[0].connect); }, 0.0f },
        { "M_E0_t6", 5.0f, [] (auto& m) { return sum (m.stepSeqUnits[0].stepShapes); }, 0.0f },
        { "M_E0_lx", 0.5f, [] (auto& m) { return sum (m.stepSeqUnits[0].stepValues); }, 0.4f },
        { "M_I0_m6", 1.0f, [] (auto& m) { return sum (m.gateSeqUnits[0].cells); }, 0.0f },
        { "M_A0_z0", 1.0f, [] (auto& m) { return (float) m.lfoUnits[0].power; }, 1.0f },
        { "M_X0_k0", 0.9f, [] (auto& m) { return m.lfoUnits[0].freeRate.base.load(); }, 0.3f },
        { "M_A0_", 0.9f, [] (auto& m) { return m.lfoUnits[0].freeRate.base.load(); }, 0.3f },
        { "M", 0.9f, [] (auto& m) { return m.lfoUnits[0].freeRate.base.load(); }, 0.3f },
        { "M_A0_k0", notANumber, [] (auto& m) { return m.lfoUnits[0].freeRate.base.load(); }, 0.3f },
        { "M_A3_g0", INFINITY, [] (auto& m) { return (float) m.lfoUnits[3].waveform; }, 6.0f },
        { "M_Z0_a0", notANumber, [] (auto& m) { return (float) m.rackPower; }, 0.0f },
    };

    ModelOnTree t;

    for (const auto& row : rows)
    {
        t.set (row.key, row.value);
        EXPECT_FLOAT_EQ (row.probe (*t.model), row.expected) << row.key << " = " << row.value;
    }
}

TEST (ModDataHandler, FirstAndLastStepDragEachOtherAlong)
{
    ModelOnTree t;
    auto& unit = t.model->stepSeqUnits[0];

    t.set ("M_E0_e0", 5);
    t.set ("M_E0_d0", 9);
    EXPECT_EQ (unit.firstStep, 9);
    EXPECT_EQ (unit.lastStep, 9);

    t.set ("M_E0_e0", 3);
    EXPECT_EQ (unit.firstStep, 3);
    EXPECT_EQ (unit.lastStep, 3);
}

TEST (ModDataHandler, PolarityKeysMarkTheTableStaleAndTheRebuildFollowsTheRecords)
{
    struct Row
    {
        const char* key;
        int channel;        // channel whose polarity the key sets, -1 none
        bool stale;         // the audio side must rebuild the table
        bool editorNotified;
    };

    const Row rows[] {
        { "M_A7_c0", 7, true, true },
        { "M_B0_c0", 8, true, true },
        { "M_E3_c0", 27, true, true },
        { "M_F1_c0", 29, true, true },
        { "M_H5_d0", 45, true, true },
        { "M_H5_h0", -1, true, false },
        { "M_C0_c0", -1, false, false },    // the envelope follower's side-chain switch
        { "M_A0_d0", -1, false, false },
        { "M_A8_c0", -1, true, true },      // spare record: no channel of its own
    };

    for (const auto& row : rows)
    {
        ModelOnTree t;
        auto& model = *t.model;
        model.polarityChanged = false;
        ASSERT_TRUE (model.updateSourcePolarity()); // a new model starts stale

        t.set (row.key, 1.0);
        EXPECT_EQ ((bool) model.polarityChanged, row.editorNotified) << row.key;

        AllocationCounter allocations;
        EXPECT_EQ (model.updateSourcePolarity(), row.stale) << row.key;
        EXPECT_FALSE (model.updateSourcePolarity()) << row.key;
        EXPECT_EQ (allocations.count(), 0u);

        if (row.channel >= 0)
        {
            EXPECT_TRUE (isSourceBipolar (model, row.channel + 1)) << row.key;
        }
    }
}

TEST (ModDataHandler, SourceRowsReadThePolarityTable)
{
    ModelOnTree t;
    t.model->updateSourcePolarity();

    // Source row r names channel r - 1: XY (16-23), 2-D LFO (32-39) and math (52-55) are
    // bipolar from the start; everything else starts unipolar; rows outside 1..56 are none.
    for (int row = -2; row <= 60; ++row)
    {
        const int channel = row - 1;
        const bool expected = (channel >= 16 && channel <= 23) || (channel >= 32 && channel <= 39)
                              || (channel >= 52 && channel <= 55);
        EXPECT_EQ (isSourceBipolar (*t.model, row), expected) << "row " << row;
    }
}

TEST (ModDataHandler, ChainStringGivesTheRackOrder)
{
    struct Row
    {
        const char* chain;
        std::vector<int> order;
    };

    const Row rows[] {
        { "MOD:11 20 11 561", { 0, 1, 55 } },          // a repeated unit is skipped
        { "MOD:", {} },
        { "", {} },
        { "MOD", {} },
        { "ABCD31 41", { 2, 3 } },                     // any four leading characters
        { "MOD:11 xyz 21", { 0, 1 } },                 // a token that is no number
        { "MOD:11 -5 571 0 9 21", { 0, 1 } },          // codes outside the rack
        { "MOD:11\t21\n31\r41  51", { 0, 1, 2, 3, 4 } },
        { "MOD:290 170 11", { 28, 16, 0 } },
    };

    for (const auto& row : rows)
    {
        ModelOnTree t;
        auto& model = *t.model;

        // The rack host builds its engines from the order when it is told.
        std::vector<std::vector<int>> heard;
        model.onRackOrderChanged = [&] { heard.push_back (model.getRackOrderCopy()); };
        t.set ("M_Z0_b0", row.chain);

        EXPECT_EQ (model.rackString, juce::String (row.chain));
        EXPECT_EQ (model.getRackOrderCopy(), row.order) << row.chain;
        EXPECT_TRUE (model.rackLayoutChanged) << row.chain;
        EXPECT_EQ (heard, std::vector<std::vector<int>> { row.order }) << row.chain;
    }
}

TEST (ModDataHandler, ResendTreeReplaysChildrenAndRestoreEditorViewsRebuildsCurves)
{
    ModelOnTree t;
    auto& model = *t.model;

    auto curve = juce::ValueTree ("editorvt");
    for (int k = 1; k <= 3; ++k)
    {
        curve.setProperty ("M_F1_s_x" + juce::String (k), 0.25 * (k - 1), nullptr);
        curve.setProperty ("M_F1_s_y" + juce::String (k), 0.5, nullptr);
        curve.setProperty ("M_F1_s_c" + juce::String (k), 0.0, nullptr);
    }

    juce::ValueTree loaded ("modmain");
    loaded.setProperty ("M_Z0_b0", "MOD:290 300", nullptr);
    juce::ValueTree shaper1 ("M_F1_");
    shaper1.setProperty ("M_F1_k0", 0.8, nullptr);
    shaper1.appendChild (curve, nullptr);
    loaded.appendChild (shaper1, nullptr);
    loaded.appendChild (juce::ValueTree ("M_F2_"), nullptr); // no curve: shaper 2 goes back to the default pair

    for (size_t shaper : { size_t { 2 }, size_t { 3 } })
    {
        std::vector<CurvePoint> drawn { { 0.0f, 0.2f, 0.0f }, { 0.0f, 0.9f, 0.3f }, { 0.0f, 0.1f, 0.6f } };
        model.shaperUnits[shaper].setPoints (drawn);
    }

    // As a state load does it: the bound tree takes the loaded content, then both replays.
    t.modmain.copyPropertiesAndChildrenFrom (loaded, nullptr);
    model.resendTree (loaded.createCopy());
    model.restoreEditorViews (loaded);

    EXPECT_FLOAT_EQ (model.shaperUnits[1].freeRate.base, 0.8f);
    EXPECT_EQ (model.getRackOrderCopy(), (std::vector<int> { 28, 29 }));
    EXPECT_EQ (model.shaperUnits[1].getPendingPoints().size(), 3u);
    EXPECT_EQ (model.shaperUnits[2].getPendingPoints(), ShaperUnitData::defaultPoints());
    EXPECT_EQ (model.shaperUnits[3].getPendingPoints().size(), 3u); // not in the state: kept
}

TEST (ModDataHandler, UnitTreeLeavingTheRackResetsItsRecordsAndJoiningReplaysIt)
{
    struct Row
    {
        const char* unitType;
        const char* key;
        float value;
        Probe probe;
        float defaultValue;
    };

    const Row rows[] {
        { "M_A2_", "M_A2_k0", 0.9f, [] (auto& m) { return m.lfoUnits[2].freeRate.base.load(); }, 0.3f },
        { "M_B1_", "M_B1_c0", 1.0f, [] (auto& m) { return (float) m.rndUnits[1].bipolar; }, 0.0f },
        { "M_E3_", "M_E3_l4", 0.7f, [] (auto& m) { return m.stepSeqUnits[3].stepValues[4].load(); }, 0.0f },
        { "M_F2_", "M_F2_k0", 0.9f, [] (auto& m) { return m.shaperUnits[2].freeRate.base.load(); }, 0.5f },
        { "M_G1_", "M_G1_s0", 3.0f, [] (auto& m) { return (float) m.twodLfoUnits[1].shape; }, 0.0f },
        // The second macro unit's tree holds its controls 5 to 8.
        { "M_H4_", "M_H6_e0", 0.8f, [] (auto& m) { return m.macroControls[6].knobValue.base.load(); }, 0.0f },
        { "M_J0_", "M_J0_a0", 0.0f, [] (auto& m) { return (float) m.mathUnits[0].power; }, 1.0f },
    };

    for (const auto& row : rows)
    {
        ModelOnTree t;
        auto& model = *t.model;
        auto& undo = t.undoManager;

        juce::ValueTree unit (row.unitType);
        t.modmain.appendChild (unit, &undo);
        unit.setProperty (row.key, row.value, &undo);
        juce::ValueTree bystander ("M_A0_");
        t.modmain.appendChild (bystander, nullptr);
        bystander.setProperty ("M_A0_o0", 0.25, nullptr);
        ASSERT_FLOAT_EQ (row.probe (model), row.value) << row.unitType;

        undo.beginNewTransaction();
        t.modmain.removeChild (unit, &undo);
        EXPECT_FLOAT_EQ (row.probe (model), row.defaultValue) << row.unitType;

        undo.undo();
        EXPECT_FLOAT_EQ (row.probe (model), row.value) << row.unitType << " after undo";

        undo.redo();
        EXPECT_FLOAT_EQ (row.probe (model), row.defaultValue) << row.unitType << " after redo";
        EXPECT_FLOAT_EQ (model.lfoUnits[0].level.base, 0.25f) << row.unitType;
    }
}

TEST (ModDataHandler, TreesThatAreNoUnitLeaveTheRecordsAlone)
{
    ModelOnTree t;
    auto& model = *t.model;

    t.set ("M_H1_e0", 0.6f);
    t.set ("M_A1_k0", 0.7f);
    std::vector<CurvePoint> drawn { { 0.0f, 0.2f, 0.0f }, { 0.0f, 0.9f, 0.3f }, { 0.0f, 0.1f, 0.6f } };
    model.shaperUnits[0].setPoints (drawn);

    // A control's own name is no unit tree, nor is a child of a unit tree.
    for (const char* type : { "M_H1_", "M_A1", "m_a1_", "M_Z0_", "editorvt" })
    {
        juce::ValueTree child (type);
        t.modmain.appendChild (child, nullptr);
        t.modmain.removeChild (child, nullptr);
    }

    juce::ValueTree shaper ("M_F0_");
    t.modmain.appendChild (shaper, nullptr);
    juce::ValueTree curve ("editorvt");
    shaper.appendChild (curve, nullptr);
    shaper.removeChild (curve, nullptr);

    EXPECT_FLOAT_EQ (model.macroControls[1].knobValue.base, 0.6f);
    EXPECT_FLOAT_EQ (model.lfoUnits[1].freeRate.base, 0.7f);
    EXPECT_EQ (model.shaperUnits[0].getPendingPoints().size(), 3u);

    // The shaper's own tree leaving takes its curve back to the default pair.
    t.modmain.removeChild (shaper, nullptr);
    EXPECT_EQ (model.shaperUnits[0].getPendingPoints(), ShaperUnitData::defaultPoints());
}

TEST (ModDataHandler, KeysItReadsAsNumbersAreEveryUnitAndRackKeyButTheLabelsAndTheChain)
{
    const std::pair<const char*, bool> cases[] {
        { "M_A0_k0", true },     { "M_A7_l2", true },      { "M_E3_m5", true },  { "M_F0_s_x1", true },
        { "M_J4_0", true },      { "M_H0_e0", true },      { "M_H3_y0", true },  { "M_Z0_a0", true },
        { "M_H0_g0", false },    { "M_H5_g0", false },     { "M_Z0_b0", false }, { "viewposfactorx", false },
        { "M_K0_a0", false },    { "M_A0", false },        { "F_B0_c0", false }, { "M_A0-k0", false },
        { "presetname", false },
    };

    for (const auto& [key, isNumber] : cases)
        EXPECT_EQ (ModDataHandler::isNumberKey (key), isNumber) << key;
}

namespace
{
/** Every property of a tree in order, with its value as a state stores it. */
juce::String propertiesOf (const juce::ValueTree& tree)
{
    juce::String text;
    for (int i = 0; i < tree.getNumProperties(); ++i)
        text << tree.getPropertyName (i).toString() << "=" << StateXmlWriter::textOf (tree[tree.getPropertyName (i)]) << " ";
    return text;
}

/** A unit tree holding every default of its kind's table and nothing else. */
juce::ValueTree defaultsOf (const juce::String& unitType)
{
    juce::ValueTree unit (unitType);
    ModFields::defaultsWriterOf (static_cast<char> (unitType[2])) (unit);
    return unit;
}
} // namespace

TEST (ModDataHandler, AUnitInTheRackHoldsEveryDefaultOfItsKindsTableAtOnce)
{
    ModelOnTree t;
    auto& model = *t.model;

    // What a state or a host gives: a tree holding a value of its own, and a lane and a
    // waveform written on the rack tree itself (the model reads both; "M_A1_00" is the lane).
    t.modmain.setProperty ("M_A1_00", 3, nullptr).setProperty ("M_A1_g0", 5, nullptr);
    juce::ValueTree held ("M_A1_");
    held.setProperty ("M_A1_k0", 0.7, nullptr);
    t.modmain.appendChild (held, nullptr);

    // An LFO, a random unit, a unit of a kind whose table holds no row yet, and indexes that name no unit.
    t.modmain.setProperty ("M_Z0_b0", "MOD:10 20 90 130 210 430", nullptr);

    EXPECT_EQ (propertiesOf (t.modmain.getChildWithName ("M_A0_")), propertiesOf (defaultsOf ("M_A0_")));
    EXPECT_EQ (propertiesOf (t.modmain.getChildWithName ("M_B0_")), propertiesOf (defaultsOf ("M_B0_")));
    EXPECT_GT (t.modmain.getChildWithName ("M_B0_").getNumProperties(), 20);
    EXPECT_EQ (t.modmain.getNumChildren(), ModFields::defaultsWriterOf ('C') != nullptr ? 4 : 3);
    EXPECT_FALSE (t.modmain.getChildWithName ("M_D4_").isValid());
    EXPECT_FALSE (t.undoManager.canUndo());

    // The held values stay, and so do the records' readings of the rack tree's keys.
    EXPECT_EQ (static_cast<double> (held["M_A1_k0"]), 0.7);
    EXPECT_FALSE (held.hasProperty ("M_A1_0"));
    EXPECT_FALSE (held.hasProperty ("M_A1_g0"));
    EXPECT_TRUE (held.hasProperty ("M_A1_j4"));
    EXPECT_FLOAT_EQ (model.lfoUnits[1].freeRate.base, 0.7f);
    EXPECT_EQ (model.lfoUnits[1].lane, 3);
    EXPECT_EQ (model.lfoUnits[1].waveform, 5);
}

TEST (ModDataHandler, AUnitTreeJoiningTheRackGetsItsDefaultsButNotFromUndoOrRedo)
{
    ModelOnTree t;
    auto& undo = t.undoManager;

    // Joining through an undoable edit: the defaults come with the tree, and go with it.
    undo.beginNewTransaction();
    juce::ValueTree added ("M_B2_");
    t.modmain.appendChild (added, &undo);
    EXPECT_EQ (propertiesOf (added), propertiesOf (defaultsOf ("M_B2_")));
    undo.undo();
    EXPECT_FALSE (t.modmain.getChildWithName ("M_B2_").isValid());
    undo.redo();
    EXPECT_EQ (propertiesOf (t.modmain.getChildWithName ("M_B2_")), propertiesOf (defaultsOf ("M_B2_")));

    // A tree that undo brings back comes back as it was: nothing is written into it meanwhile.
    t.model->stopListening();
    juce::ValueTree partial ("M_A4_");
    partial.setProperty ("M_A4_m0", 0.25, nullptr);
    t.modmain.appendChild (partial, nullptr);
    t.model->startListening();

    undo.beginNewTransaction();
    t.modmain.removeChild (partial, &undo);
    undo.undo();
    EXPECT_EQ (propertiesOf (t.modmain.getChildWithName ("M_A4_")), "M_A4_m0=0.25 ");
    EXPECT_FLOAT_EQ (t.model->lfoUnits[4].offset.base, 0.25f);

    // Nor into a unit that the chain string of undo or redo names.
    t.model->stopListening();
    undo.beginNewTransaction();
    t.modmain.setProperty ("M_Z0_b0", "MOD:50", &undo);
    t.model->startListening();
    undo.undo();
    undo.redo();
    EXPECT_EQ (t.model->getRackOrderCopy(), std::vector<int> { 4 });
    EXPECT_EQ (propertiesOf (t.modmain.getChildWithName ("M_A4_")), "M_A4_m0=0.25 ");
}
