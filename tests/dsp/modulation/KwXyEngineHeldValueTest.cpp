#include "dsp/modulation/KwXyEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// A pad standing still writes its position into every sample a block has, whatever its
// length, and into none past it; a move between two blocks glides from the next block on.
TEST (KwXyEngineHeldValue, EverySampleOfABlockOfAnyLengthHoldsThePosition)
{
    ModRackRig rig;
    rig.setRack ({ 17 });   // channels 18 and 19
    rig.modData.setXyParameter ("M_D1_c0", 0.75f);
    rig.modData.setXyParameter ("M_D1_d0", 0.1f);
    rig.runBlocks (2, 512);  // the pad settles

    const float poison = std::numeric_limits<float>::quiet_NaN();
    const auto poisonPad = [&rig, poison]
    {
        for (int c : { 18, 19 })
            juce::FloatVectorOperations::fill (rig.bus.getWritePointer (c), poison, rig.bus.getNumSamples());
    };

    // The bipolar position at half scale.
    const float expected[] { 0.5f * (2.0f * 0.75f - 1.0f), 0.5f * (2.0f * 0.1f - 1.0f) };

    for (int n : { 1, 5, 31, 32, 33, 63, 64, 97, 300, 511 })
    {
        poisonPad();
        rig.run (n);

        for (int axis = 0; axis < 2; ++axis)
        {
            const auto* samples = rig.channel (18 + axis);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (samples[i], expected[axis]) << "axis " << axis << ", block of " << n << ", sample " << i;

            EXPECT_TRUE (std::isnan (samples[n])) << "axis " << axis << " written past a block of " << n;
        }
    }

    // Moved between blocks: the next block leaves the old position at once.
    rig.modData.setXyParameter ("M_D1_c0", 0.25f);
    poisonPad();
    rig.run (33);
    EXPECT_LT (rig.channel (18)[0], expected[0]);
    EXPECT_GT (rig.channel (18)[0], 0.5f * (2.0f * 0.25f - 1.0f));
    EXPECT_LT (rig.channel (18)[32], rig.channel (18)[0]);
    EXPECT_EQ (rig.channel (19)[32], expected[1]);
}
