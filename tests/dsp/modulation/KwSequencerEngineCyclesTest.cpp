#include "dsp/modulation/SwingWarp.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ClockedEngineRig;

// The sequence position counts a cycle whenever a block ends on a warped phase below the one
// the block before ended on, each warped by its own block's shuffle, so a shuffle that moves
// can count one. A gate sequencer (cell c holding c / 15, visited in order) over five steps
// shows the position; the shuffle swings between its ends every third block, after blocks
// that stayed in their step as well as after those that left it.
TEST (KwSequencerEngine, CyclesCountWhereTheWarpedPhasesOfBlockEndsFall)
{
    constexpr int unit = 48, blockSize = 64, sequenceLength = 5;
    ModRackRig rig;
    rig.setRack ({ unit });
    setKey (rig, "M_I0_h0", 0.0f);
    setKey (rig, "M_I0_k0", 0.9f);
    setKey (rig, "M_I0_c0", (float) sequenceLength);
    for (int c = 0; c < 16; ++c)
        setKey (rig, "M_I0_" + juce::String (c < 10 ? "l" : "m") + juce::String (c % 10), (float) c / 15.0f);

    startClean (rig);
    const auto* engine = dynamic_cast<const KwClockedModEngine*> (rig.host.findEngine (unit));
    ASSERT_NE (engine, nullptr);
    const auto& clock = engine->getPhaseRamp();

    float lastWarped = 0.0f;
    int lastStep = -1, position = 0, cycles = 0, spuriousCycles = 0;

    for (int block = 0; block < 3000; ++block)
    {
        const float shuffle = (block / 3) % 2 == 0 ? 1.0f : -1.0f;
        setKey (rig, "M_I0_n0", shuffle);

        // The block's last phase, as the clock counts it from the block's start.
        const auto start = (float) (clock.phase - std::floor (clock.phase));
        const float unwrapped = start + (float) blockSize * clock.rateRamp.getTargetValue();
        const float last = unwrapped - (float) (int) unwrapped;
        const auto out = capture (rig, unit, blockSize, blockSize);

        SwingWarp warp;
        warp.setSwing (shuffle);
        const float warped = warp.processSample (last);
        if (lastWarped > warped)
        {
            ++cycles;
            spuriousCycles += lastWarped < 0.9f ? 1 : 0;
        }

        lastWarped = warped;
        const int step = juce::jlimit (0, 15, (int) (warped * 16.0f));

        // The position is read where the step changes.
        if (step != lastStep)
            position = (step + 16 * cycles) % sequenceLength;

        lastStep = step;
        ASSERT_EQ (out.back(), (float) position / 15.0f) << "block " << block;
    }

    // The clock went round, and the shuffle's moves counted cycles of their own.
    EXPECT_GT (cycles - spuriousCycles, 10);
    EXPECT_GT (spuriousCycles, 10);
}
