/*
 * Runs an XY pad in a modulation rack and compares the samples on its two bus channels with values
 * worked out by hand. Parameters go in through setPad, the rig runs blocks, and x() and y() then
 * read the latest one. A changed position glides, so tests of resting values run enough blocks to
 * settle first, while the glide test reads the very first block.
 */
#include "dsp/modulation/KwXyEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr float almostOne = 0.9999999f;

/** XY pad 1 (unit 17, channels 18 and 19) in the rack; bus channel 5 holds 1.0 throughout,
    a source for modulation slots (row 6). */
struct PadRig : ModRackRig
{
    explicit PadRig (double rate = 48000.0) : ModRackRig (rate, 512)
    {
        setRack ({ 17 });
        juce::FloatVectorOperations::fill (bus.getWritePointer (5), 1.0f, bus.getNumSamples());
    }

    void setPad (const juce::String& key, float value) { modData.setXyParameter ("M_D1_" + key, value); }

    const float* x() const { return channel (18); }
    const float* y() const { return channel (19); }
};

/** Table 0 of the amount curves: 3a^2.3 - 2a^3.3. */
float curve0 (float a) { return 3.0f * std::pow (a, 2.3f) - 2.0f * std::pow (a, 3.3f); }
} // namespace

TEST (KwXyEngine, PositionsBecomeBipolarChannels)
{
    struct Row
    {
        const char* name;
        float x, y;
        float outX, outY;
    };

    // A settled channel holds the position less a half, so 0.75 gives 0.25; 7.0 and -3.0 are
    // clamped first and land just inside +0.5 and -0.5.
    const Row rows[] {
        { "centre", 0.5f, 0.5f, 0.0f, 0.0f },
        { "corners clamp inside", 1.0f, 0.0f, almostOne - 0.5f, 0.5f - almostOne },
        { "quarter", 0.75f, 0.25f, 0.25f, -0.25f },
        { "beyond the range", 7.0f, -3.0f, almostOne - 0.5f, 0.5f - almostOne },
    };

    for (const auto& row : rows)
    {
        PadRig rig;
        rig.setPad ("c0", row.x);
        rig.setPad ("d0", row.y);
        // The glide from the middle fills the first block, so sample 0 is at rest only from the
        // second.
        rig.runBlocks (2, 512);

        for (int i : { 0, 200, 511 })
        {
            EXPECT_NEAR (rig.x()[i], row.outX, 1.0e-6f) << row.name;
            EXPECT_NEAR (rig.y()[i], row.outY, 1.0e-6f) << row.name;
        }

        // The display shows the pad's own coordinates, 0..1.
        EXPECT_NEAR (rig.modData.xyUnits[1].displayX.load(), row.outX + 0.5f, 1.0e-6f) << row.name;
        EXPECT_NEAR (rig.modData.xyUnits[1].displayY.load(), row.outY + 0.5f, 1.0e-6f) << row.name;
    }
}

TEST (KwXyEngine, ANewPadGlidesFromTheMiddleOverTheLevelRampLength)
{
    struct Row
    {
        double sampleRate;
        int steps;
    };

    const Row rows[] { { 48000.0, 512 }, { 44100.0, 512 }, { 4000.0, 256 } };

    for (const auto& row : rows)
    {
        // From ramp value 0.5 (channel 0.25) to X = 1 (channel 0.4999999), and to Y = 0.5
        // (channel 0), in equal steps.
        PadRig rig (row.sampleRate);
        rig.setPad ("c0", 1.0f);
        rig.run (512);

        // Steps are taken on the ramp before the halving: over 512 steps X climbs about 0.00098 a
        // sample, and sample i has already taken i + 1 of them.
        const float xStep = (2.0f * almostOne - 1.0f - 0.5f) / (float) row.steps;
        const float yStep = -0.5f / (float) row.steps;
        for (int i : { 0, row.steps / 2, row.steps - 1 })
        {
            EXPECT_NEAR (rig.x()[i], 0.5f * (0.5f + (float) (i + 1) * xStep), 1.0e-5f) << row.sampleRate << " " << i;
            EXPECT_NEAR (rig.y()[i], 0.5f * (0.5f + (float) (i + 1) * yStep), 1.0e-5f) << row.sampleRate << " " << i;
        }
        EXPECT_NEAR (rig.x()[511], almostOne - 0.5f, 1.0e-6f) << row.sampleRate;
        EXPECT_EQ (rig.y()[511], 0.0f) << row.sampleRate;

        // A move glides again.
        rig.setPad ("c0", 0.5f);
        rig.run (512);
        // Half the steps are done here, so X is midway between about 0.5 and 0; the last step must
        // land on 0 exactly.
        EXPECT_NEAR (rig.x()[row.steps / 2 - 1], 0.25f * almostOne, 1.0e-5f) << row.sampleRate;
        EXPECT_EQ (rig.x()[row.steps - 1], 0.0f) << row.sampleRate;
    }
}

TEST (KwXyEngine, BothSlotsModulateThePosition)
{
    PadRig rig;
    rig.setPad ("c0", 0.2f);
    rig.setPad ("c1", 6.0f);    // X, slot 1: channel 5 at 1.0, amount 0.5
    rig.setPad ("c2", 0.5f);
    rig.setPad ("d3", 6.0f);    // Y, slot 2: the same channel, amount -0.5
    rig.setPad ("d4", -0.5f);
    rig.runBlocks (2, 512);

    // curve0 (0.5) is about 0.406, so X moves from 0.2 to 0.606 (channel 0.106) and Y from its
    // initial 0.5 to 0.094 (channel -0.406). Both stay inside the clamp, which would otherwise
    // hide the amounts.
    EXPECT_NEAR (rig.x()[511], 0.5f * (2.0f * (0.2f + curve0 (0.5f)) - 1.0f), 1.0e-3f);
    EXPECT_NEAR (rig.y()[511], 0.5f * (2.0f * (0.5f - curve0 (0.5f)) - 1.0f), 1.0e-3f);
}

TEST (KwXyEngine, PowerOffAndTheLaneGateCoverBothChannels)
{
    PadRig rig;
    rig.setPad ("c0", 1.0f);
    rig.setPad ("d0", 0.0f);
    rig.setPad ("00", 2.0f);
    rig.gateData.ctrlSeqPower = true;

    GateCtrlSeqData::LaneStates lanes {};
    lanes[1] = { -1, true };
    rig.gateData.setLaneStates (lanes);
    rig.runBlocks (3, 512);
    EXPECT_NEAR (rig.x()[511], almostOne - 0.5f, 1.0e-6f);

    // Lane 2 closes at sample 100: both channels fade over 480 samples by the same gain.
    lanes[1] = { 100, false };
    rig.gateData.setLaneStates (lanes);
    rig.run (512);
    // The fade would end at sample 579, past this block, so the last index read is 479, where the
    // gain is 1 - 380 / 480, about 0.21.
    for (int i : { 99, 100, 300, 579 - 100 })
    {
        const float gain = i < 100 ? 1.0f : 1.0f - (float) (i - 99) / 480.0f;
        EXPECT_NEAR (rig.x()[i], (almostOne - 0.5f) * gain, 1.0e-5f) << i;
        EXPECT_NEAR (rig.y()[i], (0.5f - almostOne) * gain, 1.0e-5f) << i;
    }

    rig.setPad ("a0", 0.0f);
    rig.gateData.ctrlSeqPower = false;
    rig.run (512);
    // The last block ended with the fade unfinished, at a gain of about 0.14, so exact zeros from
    // sample 0 show that power off does not wait for a fade.
    for (int i = 0; i < 512; ++i)
    {
        ASSERT_EQ (rig.x()[i], 0.0f) << i;
        ASSERT_EQ (rig.y()[i], 0.0f) << i;
    }
}
