// The 2-D LFO's figures scaled and halved in the figure's own loop, against the figure and then
// the two passes that did it before, over blocks of every length (the tails included).

#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "dsp/modulation/TwodShapes.h"

#include <gtest/gtest.h>

TEST (TwodScaledShape, IsTheFigureTimesTheScaleThenHalvedBitForBit)
{
    constexpr int length = 6000;
    const auto phases = KernelSignals::movingPhases (48000.0, 30.0, length, 0.2);
    const auto angles = KernelSignals::noise (length, 5, 0.0f, 6.3f);
    const int blockLengths[] { 1, 7, 39, 8, 61, 2, 15, 64, 9, 3 };

    // Figure 6 is none: its x and y are scaled and halved as they come.
    for (int figure = 0; figure <= numTwodShapes; ++figure)
        for (float scale : { 1.0f, 0.55f, 1.0e-7f })
        {
            SCOPED_TRACE ("figure " + std::to_string (figure) + ", scale " + std::to_string (scale));
            std::vector<float> expectedX (phases), expectedY (angles), x (phases), y (angles);

            for (int start = 0, block = 0; start < length; ++block)
            {
                const int n = juce::jmin (blockLengths[static_cast<size_t> (block) % std::size (blockLengths)], length - start);
                const size_t at = static_cast<size_t> (start);
                evalTwodShape (figure, expectedX.data() + at, expectedY.data() + at, expectedX.data() + at, n);
                evalScaledTwodShape (figure, x.data() + at, y.data() + at, x.data() + at, n, scale);
                start += n;
            }

            for (auto* channel : { &expectedX, &expectedY })
                for (auto& value : *channel)
                    value = value * scale * 0.5f;

            EXPECT_EQ (expectedX, x);
            EXPECT_EQ (expectedY, y);
        }
}
