#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/KwModEngineBase.h"
#include "dsp/modulation/ModDataHandler.h"

#include <gtest/gtest.h>

namespace
{
/** The base engine on its own with a block of ones to gate. */
struct GateRig
{
    explicit GateRig (double sampleRate = 48000.0, int blockSize = 512)
        : block (1, blockSize)
    {
        gateData.ctrlSeqPower = true;
        engine.prepare ({ sampleRate, static_cast<juce::uint32> (blockSize), 2 });
        engine.updateRampLengths();
    }

    void setLane (int lane, int offset, bool gate)
    {
        GateCtrlSeqData::LaneStates states {};
        for (auto& s : states)
            s = { -1, false };
        states[(size_t) lane - 1] = { offset, gate };
        gateData.setLaneStates (states);
    }

    /** Gates a block of ones through lane 1 (or the given lane) and returns it. */
    const float* run (int n, int lane = 1, bool enabled = true)
    {
        for (int i = 0; i < block.getNumSamples(); ++i)
            block.setSample (0, i, 1.0f);
        engine.applyLaneGate (juce::dsp::AudioBlock<float> (block).getSubBlock (0, (size_t) n), enabled, lane, n);
        return block.getReadPointer (0);
    }

    juce::UndoManager undoManager;
    ModDataHandler modData { &undoManager };
    GateCtrlSeqData gateData { &undoManager };
    KwModEngineBase engine { 0, 0, &modData, &gateData };
    juce::AudioBuffer<float> block;
};
} // namespace

TEST (KwModEngineBase, RampLengthsFollowTheSampleRate)
{
    struct Row
    {
        double sampleRate;
        int levelSteps;
        int gateSteps;
    };

    const Row rows[] { { 48000.0, 512, 480 }, { 44100.0, 512, 441 }, { 8000.0, 512, 80 }, { 4000.0, 256, 40 } };

    for (const auto& row : rows)
    {
        GateRig rig (row.sampleRate);
        auto level = rig.engine.getLevelRamp();
        auto gate = rig.engine.getGateRamp();
        EXPECT_EQ (level.getCurrentValue(), 0.0f);
        EXPECT_EQ (gate.getCurrentValue(), 0.0f);

        // A ramp of k steps lands on its target at the k-th value.
        level.setTargetValue (1.0f);
        gate.setTargetValue (1.0f);
        level.skip (row.levelSteps - 1);
        gate.skip (row.gateSteps - 1);
        EXPECT_TRUE (level.isSmoothing()) << row.sampleRate;
        EXPECT_TRUE (gate.isSmoothing()) << row.sampleRate;
        EXPECT_EQ (level.getNextValue(), 1.0f);
        EXPECT_EQ (gate.getNextValue(), 1.0f);
    }
}

TEST (KwModEngineBase, LaneGateFadesInOpensAndFadesOutFromTheEventOffset)
{
    GateRig rig;

    // First block after prepare with the lane open: a rise from 0 over 480 samples.
    rig.setLane (1, 0, true);
    const float* out = rig.run (512);
    EXPECT_NEAR (out[0], 1.0f / 480.0f, 1.0e-6f);
    EXPECT_NEAR (out[239], 0.5f, 1.0e-5f);
    EXPECT_FLOAT_EQ (out[479], 1.0f);
    EXPECT_FLOAT_EQ (out[511], 1.0f);

    // Open for the whole block: unchanged.
    rig.setLane (1, -1, true);
    out = rig.run (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (out[i], 1.0f) << i;

    // Closing at sample 100: samples 0..99 unchanged, then a linear fade to 0 over 480
    // samples that carries on into the next block.
    rig.setLane (1, 100, false);
    out = rig.run (512);
    EXPECT_EQ (out[99], 1.0f);
    EXPECT_NEAR (out[100], 479.0f / 480.0f, 1.0e-5f);
    EXPECT_NEAR (out[511], 1.0f - 412.0f / 480.0f, 1.0e-5f);

    rig.setLane (1, -1, false);
    out = rig.run (512);
    EXPECT_NEAR (out[0], 1.0f - 413.0f / 480.0f, 1.0e-5f);
    EXPECT_EQ (out[67], 0.0f);
    EXPECT_EQ (out[511], 0.0f);

    // Closed lane, settled: silent.
    out = rig.run (512);
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_EQ (out[511], 0.0f);

    // Opening at sample 200: the samples before the event stay as closed as the lane was.
    rig.setLane (1, 200, true);
    out = rig.run (512);
    EXPECT_EQ (out[0], 0.0f);
    EXPECT_EQ (out[199], 0.0f);
    EXPECT_NEAR (out[200], 1.0f / 480.0f, 1.0e-6f);

    // A fade that is still running when the next event arrives goes on up to the event.
    rig.setLane (1, 100, false);
    out = rig.run (512);
    EXPECT_NEAR (out[0], 313.0f / 480.0f, 1.0e-5f);
    EXPECT_NEAR (out[99], 412.0f / 480.0f, 1.0e-5f);
    EXPECT_LT (out[100], out[99]);
    rig.setLane (1, -1, false);
    rig.run (512);
    rig.run (512, 1, false);   // not enabled: passes at once, the ramp keeps its state
    EXPECT_EQ (rig.engine.getGateRamp().getCurrentValue(), 0.0f);
    EXPECT_EQ (rig.block.getSample (0, 0), 1.0f);
}

TEST (KwModEngineBase, EventOffsetsAreClampedIntoTheBlock)
{
    struct Row
    {
        int n;
        int offset;
        int firstChanged;
    };

    // Offsets past n - 2 start at n - 2; -1 (no event) and n = 1 start at 0.
    const Row rows[] { { 64, 200, 62 }, { 64, 63, 62 }, { 64, 10, 10 }, { 64, -1, 0 }, { 1, 5, 0 }, { 2, 7, 0 } };

    for (const auto& row : rows)
    {
        GateRig rig;
        rig.setLane (1, -1, true);
        rig.engine.snapRamps();
        rig.run (64);                      // settles the gate open
        rig.engine.snapRamps();

        rig.setLane (1, row.offset, false);
        const float* out = rig.run (row.n);

        for (int i = 0; i < row.n; ++i)
            EXPECT_EQ (out[i] < 1.0f, i >= row.firstChanged) << row.n << " " << row.offset << " sample " << i;
    }
}

TEST (KwModEngineBase, LaneNumbersStayInsideTheLaneTable)
{
    // Lanes are 1..16; a number beyond reads lane 16, never memory past the table.
    GateRig rig;
    rig.setLane (16, -1, false);
    rig.engine.snapRamps();

    for (int lane : { 16, 17, 1000 })
    {
        const float* out = rig.run (64, lane);
        EXPECT_EQ (out[10], 0.0f) << lane;
    }

    rig.setLane (16, -1, true);
    rig.run (64, 99);
    rig.engine.snapRamps();
    EXPECT_EQ (rig.run (64, 99)[10], 1.0f);
}
