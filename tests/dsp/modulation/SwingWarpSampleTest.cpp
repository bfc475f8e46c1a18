#include "dsp/modulation/SwingWarp.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

// The sequencers warp only the phases they read, one at a time: each must come out as the
// block path makes it, with and without shuffle, where the block path leaves phases outside
// 0..1 alone while the table is the identity.
TEST (SwingWarp, OnePhaseComesOutAsTheBlockPathMakesIt)
{
    std::vector<float> phases { -1.0f, 0.0f, 0.2f, 0.0625f, 0.5f, 0.73f, 0.9999f, 1.0f, 1.5f,
                                std::numeric_limits<float>::quiet_NaN() };

    for (const float control : { 0.0f, -0.6f, 0.4f, 1.0f })
    {
        SwingWarp warp;
        warp.setSwing (control);

        auto block = phases;
        float* channels[] { block.data() };
        warp.process (juce::dsp::AudioBlock<float> (channels, 1, block.size()), static_cast<int> (block.size()));

        for (size_t i = 0; i < phases.size(); ++i)
        {
            const float one = warp.processSample (phases[i]);
            if (std::isnan (block[i]))
                EXPECT_TRUE (std::isnan (one)) << "swing " << control << ", phase " << phases[i];
            else
                EXPECT_EQ (one, block[i]) << "swing " << control << ", phase " << phases[i];
        }
    }
}

// The warp keeps its factor while the control repeats; each new control, and a control that
// comes back after another, sets its own factor and table.
TEST (SwingWarp, EachControlSetsItsFactorAgain)
{
    SwingWarp warp;
    for (const float control : { 0.5f, 0.5f, -0.8f, 0.5f, 0.0f, 0.0f, 1.0f })
    {
        warp.setSwing (control);
        SwingWarp fresh;
        fresh.setSwing (control);
        EXPECT_EQ (warp.getFactor(), fresh.getFactor()) << control;
        EXPECT_EQ (warp.warp (0.1f), fresh.warp (0.1f)) << control;
    }
}
