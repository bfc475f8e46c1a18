#include "dsp/common/LinearDelay.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

// Whole delays that change between blocks of changing length, the writes and reads running
// round the ring: each returned sample is process's, bit for bit, on finite noise, and the
// ring goes on as process's, so a block process takes after them reads the same samples.
// A fraction, reads reaching the ring's end and a first sample whose older neighbour is
// infinite fall back to process.
TEST (LinearDelayPushWhole, GivesProcesssSamplesOrFallsBack)
{
    constexpr int maximum = 300;
    LinearDelay ours, theirs;
    ours.prepare (maximum);
    theirs.prepare (maximum);

    juce::Random random (11);
    const std::pair<float, int> steps[] { { 1.0f, 64 }, { 3.0f, 100 }, { 17.0f, 64 }, { 17.0f, 1 }, { 120.0f, 37 },
                                          { 2.5f, 64 }, { 299.0f, 64 }, { 40.0f, 250 }, { 5.0f, 64 }, { 9.0f, 3 } };
    int whole = 0, fellBack = 0;
    bool afterInfinity = false;

    for (int round = 0; round < 8; ++round)
    {
        for (const auto& [samples, length] : steps)
        {
            ours.setDelay (samples);
            theirs.setDelay (samples);

            std::vector<float> input ((size_t) length), expected ((size_t) length), actual ((size_t) length);
            for (auto& x : input)
                x = random.nextFloat() * 2.0f - 1.0f;

            // An infinity the next block's first sample takes as its older neighbour: process
            // makes it NaN, pushWhole keeps it, and the next block falls back.
            const bool infinite = round == 5 && samples == 17.0f && length == 64;
            if (infinite)
                input[(size_t) (length - 18)] = std::numeric_limits<float>::infinity();

            theirs.process (input.data(), expected.data(), length);

            const float* delayed = ours.pushWhole (input.data(), length);
            if (afterInfinity)
            {
                EXPECT_EQ (delayed, nullptr);
            }
            afterInfinity = infinite;

            if (delayed != nullptr)
            {
                ++whole;
                EXPECT_EQ (samples, std::floor (samples));
                actual.assign (delayed, delayed + length);
            }
            else
            {
                ++fellBack;
                ours.process (input.data(), actual.data(), length);
            }

            for (int i = 0; i < length; ++i)
            {
                const float e = expected[(size_t) i], a = actual[(size_t) i];
                const bool theInfinity = infinite && i == length - 1;
                ASSERT_TRUE (theInfinity ? std::isnan (e) && std::isinf (a) : std::memcmp (&e, &a, sizeof (float)) == 0)
                    << "round " << round << " delay " << samples << " sample " << i << ": " << e << " vs " << a;
            }
        }
    }

    // Both ways ran: most blocks whole, the fractions, the long reads and the infinity not.
    EXPECT_GT (whole, 40);
    EXPECT_GE (fellBack, 16);

    LinearDelay delay;
    delay.prepare (maximum);
    delay.setDelay (2.5f);
    const std::vector<float> block (8, 1.0f);
    EXPECT_EQ (delay.pushWhole (block.data(), 8), nullptr);
}
