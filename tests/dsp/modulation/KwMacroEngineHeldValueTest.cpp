#include "dsp/modulation/KwMacroEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

// A control that holds one value over a block (a settled knob, either polarity, a button, a
// control switched off) writes it into every sample the block has, whatever its length, and
// into none past it.
TEST (KwMacroEngineHeldValue, EverySampleOfABlockOfAnyLengthHoldsTheControlsValue)
{
    ModRackRig rig;
    rig.setRack ({ 40 });
    const auto set = [&rig] (int record, const char* key, float value)
    { rig.modData.setMacroParameter ("M_H" + juce::String (record) + "_" + key, value); };

    set (0, "y0", 3.0f);
    set (0, "e0", 0.3f);
    set (1, "e0", 0.7f);
    set (1, "d0", 1.0f);
    set (2, "h0", 1.0f);
    set (2, "f0", 1.0f);
    set (2, "d0", 1.0f);
    set (3, "e0", 0.6f);
    set (3, "c0", 0.0f);
    rig.runBlocks (2, 512);   // the knobs settle

    const float expected[] { 0.3f, 0.7f - 0.5f, 1.0f - 0.5f, 0.0f };
    const float poison = std::numeric_limits<float>::quiet_NaN();

    for (int n : { 1, 5, 31, 32, 33, 63, 64, 97, 300, 511 })
    {
        for (int c = 40; c < 44; ++c)
            juce::FloatVectorOperations::fill (rig.bus.getWritePointer (c), poison, rig.bus.getNumSamples());

        rig.run (n);

        for (int c = 40; c < 44; ++c)
        {
            const auto* samples = rig.channel (c);
            for (int i = 0; i < n; ++i)
                ASSERT_EQ (samples[i], expected[c - 40]) << "control " << c - 40 << ", block of " << n << ", sample " << i;

            EXPECT_TRUE (std::isnan (samples[n])) << "control " << c - 40 << " written past a block of " << n;
        }
    }
}
