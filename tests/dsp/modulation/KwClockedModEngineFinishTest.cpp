#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <gtest/gtest.h>

// The finish (shift, level, clip) runs in one pass whose vector loop leaves a tail: every
// sample of every block length must get all of it.
TEST (KwClockedModEngineFinish, EverySampleOfAnyBlockLengthIsShiftedLevelledAndClipped)
{
    struct Row
    {
        const char* name;
        float level;
        bool bipolar;
        float offset;
        float smoothing;
    };

    const Row rows[] {
        { "unipolar, level 0.37", 0.37f, false, 0.5f, 0.0f },
        { "bipolar, level 0.6", 0.6f, true, 0.5f, 0.0f },
        { "unipolar, offset 0.8 clips at the top", 0.8f, false, 0.8f, 0.0f },
        { "bipolar, offset 0.2 clips at the bottom", 0.9f, true, 0.2f, 0.0f },
        { "smoothed, bipolar, level 0.45", 0.45f, true, 0.5f, 0.4f },
    };

    constexpr float fullLevel = 0.9999999f;
    const int blockSizes[] { 1, 3, 37, 64, 7, 13, 129, 2, 511, 5 };

    for (const auto& row : rows)
    {
        // Unit 1 is unit 0 at full level, unipolar and unshifted: its output is the signal
        // unit 0 finishes.
        ModRackRig rig;
        rig.setRack ({ 0, 1 });
        for (auto prefix : { "M_A0_", "M_A1_" })
        {
            rig.set (juce::String (prefix) + "g0", 2.0f); // the ramp
            rig.set (juce::String (prefix) + "k0", 1.0f); // 20 Hz: a cycle in about a round
            rig.set (juce::String (prefix) + "n0", row.smoothing);
        }
        rig.set ("M_A0_o0", row.level);
        rig.set ("M_A0_c0", row.bipolar ? 1.0f : 0.0f);
        rig.set ("M_A0_m0", row.offset);
        ClockedEngineRig::startClean (rig);

        const float shift = 2.0f * row.offset - 1.0f - (row.bipolar ? 0.5f : 0.0f);
        const float lo = row.bipolar ? -0.5f : 0.0f, hi = row.bipolar ? 0.5f : 1.0f;
        int clipped = 0;

        for (int round = 0; round < 3; ++round)
        {
            for (int n : blockSizes)
            {
                rig.run (n);

                for (int i = 0; i < n; ++i)
                {
                    const float unclipped = (rig.channel (1)[i] / fullLevel + shift) * row.level;
                    const float expected = juce::jlimit (lo, hi, unclipped);
                    clipped += unclipped < lo || unclipped > hi ? 1 : 0;
                    ASSERT_NEAR (rig.channel (0)[i], expected, 1.0e-5f)
                        << row.name << ", blocks of " << n << ", sample " << i;
                }
            }
        }

        EXPECT_EQ (clipped > 0, row.offset != 0.5f) << row.name;
    }
}
