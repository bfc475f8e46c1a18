#include "dsp/common/LinearDelay.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <vector>

// The stretch pushStretch gives, read with the line's fraction as its interpolation reads
// it, against a twin line's process, block after block: whole and fractional delays above,
// at and below the block's length, blocks whose writes or reads reach the ring's end, and
// delays that leave the ring less than a block. Where it gives no stretch the caller runs
// process, which must then find the line as the twin's, so every later block matches too.
TEST (LinearDelayStretch, ReadsWhatProcessWritesOutWhereverItGivesAStretch)
{
    LinearDelay line, twin;
    for (auto* delay : { &line, &twin })
        delay->prepare (200); // a ring of 256

    juce::Random random (9);
    const std::pair<float, int> steps[] { { 64.0f, 64 },   { 64.5f, 64 },   { 100.25f, 37 }, { 63.75f, 64 },
                                          { 10.0f, 7 },    { 3.5f, 64 },    { 200.0f, 64 },  { 190.0f, 64 },
                                          { 130.125f, 61 }, { 7.0f, 7 },   { 0.0f, 1 },     { 0.5f, 1 },
                                          { 1.0f, 200 },   { 55.0f, 200 } };
    int stretches = 0, processed = 0;

    for (int round = 0; round < 40; ++round)
        for (const auto& [samples, n] : steps)
        {
            line.setDelay (samples);
            twin.setDelay (samples);
            std::vector<float> input ((size_t) n), expected ((size_t) n), actual ((size_t) n);
            for (auto& x : input)
                x = random.nextFloat() * 2.0f - 1.0f;

            twin.process (input.data(), expected.data(), n);

            if (const float* stretch = line.pushStretch (input.data(), n))
            {
                ++stretches;
                const float f = line.getFraction();
                for (size_t i = 0; i < (size_t) n; ++i)
                    actual[i] = stretch[i + 1] + f * (stretch[i] - stretch[i + 1]);
            }
            else
            {
                ++processed;
                line.process (input.data(), actual.data(), n);
            }

            ASSERT_EQ (expected, actual) << "round " << round << ", delay " << samples << ", " << n << " samples";
        }

    // Both kinds of block came up, each many times.
    EXPECT_GT (stretches, 200);
    EXPECT_GT (processed, 100);
}
