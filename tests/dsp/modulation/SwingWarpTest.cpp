#include "dsp/modulation/SwingWarp.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

// The block path takes several phases at a time; it must give what warp gives for each one,
// bit for bit, including clamped, NaN and table-edge phases and lengths that leave a tail.
TEST (SwingWarp, BlockWarpAgreesWithWarpingEachPhase)
{
    const std::vector<float> special { -1.0f, -0.0f, 0.0f, 1.0e-9f, 0.5f, 0.9999f, 1.0f, 1.5f,
                                       std::numeric_limits<float>::quiet_NaN(),
                                       std::numeric_limits<float>::infinity(), 510.0f / 511.0f,
                                       std::nextafter (1.0f, 0.0f) };

    for (const float control : { -1.0f, -0.3f, 0.7f, 1.0f })
    {
        SwingWarp warp;
        warp.setSwing (control);

        for (const int length : { 1, 3, 4, 7, 64, 67 })
        {
            std::vector<float> phases ((size_t) length);
            for (int i = 0; i < length; ++i)
                phases[(size_t) i] = i % 3 == 0 ? special[(size_t) i % special.size()] : (float) i * 0.0137f;

            const auto expected = phases;
            float* channels[] { phases.data() };
            warp.process (juce::dsp::AudioBlock<float> (channels, 1, (size_t) length), length);

            for (int i = 0; i < length; ++i)
                EXPECT_EQ (phases[(size_t) i], warp.warp (expected[(size_t) i]))
                    << "swing " << control << ", length " << length << ", phase " << expected[(size_t) i];
        }
    }
}
