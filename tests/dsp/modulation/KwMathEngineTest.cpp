#include "dsp/modulation/KwMathEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
/** Math unit 0 (channel 52) in the rack over constant source channels, which the rack holds
    because no engine writes them: rows 1..4 (channels 0..3) hold 1.0, 0.5, -0.5 and 0.8;
    the unit's own channel starts at 0.3. */
struct MathRig : ModRackRig
{
    explicit MathRig (std::initializer_list<int> units = { 52 })
    {
        setRack (units);
        bus.clear();
        const float constants[] { 1.0f, 0.5f, -0.5f, 0.8f };
        for (int c = 0; c < 4; ++c)
            juce::FloatVectorOperations::fill (bus.getWritePointer (c), constants[c], bus.getNumSamples());
        juce::FloatVectorOperations::fill (bus.getWritePointer (52), 0.3f, bus.getNumSamples());
    }

    void setMath (const juce::String& key, float value) { modData.setMathParameter ("M_J0_" + key, value); }
};
} // namespace

TEST (KwMathEngine, OperatorsLevelsAndMissingSources)
{
    struct Row
    {
        const char* name;
        std::vector<std::pair<const char*, float>> keys;
        float expected;
    };

    // c, d, e: source rows; f: operator between 1 and 2, g: with 3 (0 add, 1 subtract,
    // 2 multiply); i, j, k: source levels; l0: output level.
    const Row rows[] {
        { "source 1 alone", { { "c0", 1 } }, 1.0f },
        { "source 1 at level 0.5", { { "c0", 2 }, { "i0", 0.5f } }, 0.25f },
        { "no source at all", {}, 0.0f },
        { "only source 2, added to 0", { { "d0", 2 }, { "j0", 0.5f } }, 0.25f },
        { "only source 2, multiplying 0", { { "d0", 2 }, { "f0", 2 } }, 0.0f },
        { "subtract", { { "c0", 1 }, { "d0", 2 }, { "f0", 1 } }, 0.5f },
        { "sum of two at 1 is clipped", { { "c0", 1 }, { "d0", 1 } }, 1.0f },
        { "clipped at -1", { { "c0", 3 }, { "d0", 1 }, { "f0", 1 } }, -1.0f },
        { "multiply by -0.5", { { "c0", 1 }, { "d0", 3 }, { "f0", 2 } }, -0.5f },
        { "clipped only at the end", { { "c0", 2 }, { "d0", 4 }, { "e0", 3 }, { "g0", 2 } }, -0.65f },
        { "source 3 subtracted at its level", { { "c0", 1 }, { "e0", 2 }, { "g0", 1 }, { "k0", 0.5f } }, 0.75f },
        { "a level below 0 counts as 0", { { "c0", 4 }, { "i0", -1.0f } }, 0.0f },
        { "a level above 1 counts as 1", { { "c0", 4 }, { "d0", 3 }, { "f0", 2 }, { "j0", 1.0e30f } }, -0.4f },
        { "unknown operator does nothing", { { "c0", 1 }, { "d0", 2 }, { "f0", 7 } }, 1.0f },
        { "sources outside the bus name none", { { "c0", 57 }, { "d0", -3 }, { "e0", 1000 } }, 0.0f },
        { "a missing multiplier is skipped", { { "c0", 1 }, { "d0", 99 }, { "f0", 2 } }, 1.0f },
        { "output level 0.5 halves", { { "c0", 1 }, { "l0", 0.5f } }, 0.5f },
        { "output level above 1 leaves it", { { "c0", 2 }, { "l0", 1.5f } }, 0.5f },
        { "output level below 0 silences", { { "c0", 2 }, { "l0", -3.0f } }, 0.0f },
        { "its own channel holds its value", { { "c0", 53 } }, 0.3f },
    };

    for (const auto& row : rows)
    {
        MathRig rig;
        for (const auto& [key, value] : row.keys)
            rig.setMath (key, value);

        rig.runBlocks (3, 512);
        for (int i : { 0, 35, 511 })
            EXPECT_NEAR (rig.channel (52)[i], row.expected, 1.0e-6f) << row.name;

        // The sources stay as they were for every other reader.
        EXPECT_EQ (rig.channel (0)[511], 1.0f) << row.name;
        EXPECT_EQ (rig.channel (2)[511], -0.5f) << row.name;
    }
}

TEST (KwMathEngine, SmoothingFollowsAStepGradually)
{
    struct Row
    {
        float smooth;
        float firstSample;   // of a step from 0 to 1
    };

    // 0.5 gives (6^0.5 - 1) / 5 x 0.375 + 0.005 = 0.1137 s; 1e-5 and below is off.
    const float a = std::exp (-juce::MathConstants<float>::twoPi / (0.113707f * 48000.0f));
    const Row rows[] { { 0.5f, 1.0f - a }, { 1.0e-5f, 1.0f }, { 0.0f, 1.0f }, { -4.0f, 1.0f } };

    for (const auto& row : rows)
    {
        MathRig rig;
        rig.setMath ("c0", 1);
        rig.setMath ("h0", row.smooth);
        rig.run (512);

        EXPECT_NEAR (rig.channel (52)[0], row.firstSample, row.firstSample * 1.0e-3f) << row.smooth;
        for (int i = 1; i < 512; ++i)
            ASSERT_GE (rig.channel (52)[i], rig.channel (52)[i - 1]) << row.smooth << " " << i;
    }
}

TEST (KwMathEngine, ReadsOtherUnitsAsTheRackHoldsThem)
{
    // An LFO at its top (1.0) times an XY channel at -0.5 gives -0.5; the XY channel still
    // reads -0.5 for everyone else.
    {
        MathRig rig ({ 0, 16, 52 });
        rig.set ("M_A0_m0", 1.0f);
        rig.modData.setXyParameter ("M_D0_c0", 0.0f);
        rig.setMath ("c0", 1);
        rig.setMath ("d0", 17);
        rig.setMath ("f0", 2);
        rig.runBlocks (3, 512);

        EXPECT_NEAR (rig.channel (0)[511], 1.0f, 1.0e-6f);
        EXPECT_NEAR (rig.channel (16)[511], -0.5f, 1.0e-6f);
        EXPECT_NEAR (rig.channel (52)[511], -0.5f, 1.0e-6f);
    }

    // A unit later in the rack is read as held from the previous block.
    {
        MathRig rig ({ 52, 0 });
        rig.set ("M_A0_g0", 2.0f);   // a rising ramp: every sample differs
        rig.set ("M_A0_k0", 0.7f);
        rig.setMath ("c0", 1);
        rig.runBlocks (2, 512);

        for (int block = 0; block < 5; ++block)
        {
            const float held = rig.channel (0)[510];
            rig.run (512);
            for (int i : { 0, 200, 511 })
                EXPECT_EQ (rig.channel (52)[i], held) << block << " " << i;
        }
    }
}

TEST (KwMathEngine, PowerOffWritesZero)
{
    MathRig rig;
    rig.setMath ("c0", 1);
    rig.run (512);
    rig.setMath ("a0", 0.0f);
    rig.run (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (rig.channel (52)[i], 0.0f) << i;
}
