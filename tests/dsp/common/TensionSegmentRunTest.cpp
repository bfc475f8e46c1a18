// A straight segment's steady run goes through in lanes of eight with the counts kept as
// floats: the bits render gives the positions written, for any levels (0 to 1 and 1 to 0
// among them), any width (one
// narrower than a scaled unit takes a width of 1) and any length (lanes and the tail).

#include "dsp/common/TensionSegment.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <cstring>
#include <vector>

TEST (TensionSegmentRun, StraightRunsGiveTheBitsOfTheWrittenPositions)
{
    constexpr float scale = 1000.0f;
    juce::Random random (29);
    int narrow = 0;

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (double hz : { 0.05, 0.3, 7.0, 180.0 })
            for (int trial = 0; trial < 400; ++trial)
            {
                // A segment anywhere in the cycle, every fourth one narrower than 1/scale.
                const float a = random.nextFloat() * 0.99f;
                const float width = trial % 4 == 0 ? random.nextFloat() * 0.0009f : random.nextFloat() * (1.0f - a);
                const float startX = scale * a, endX = scale * (a + width);
                narrow += endX - startX < 1.0f ? 1 : 0;
                // Every fifth a rise from 0 to 1 and every fifth a fall from 1 to 0, which have
                // forms of their own.
                const float y0 = trial % 5 == 1 ? 0.0f : trial % 5 == 2 ? 1.0f : random.nextFloat();
                const float y1 = trial % 5 == 1 ? 1.0f : trial % 5 == 2 ? 0.0f : random.nextFloat();
                const TensionSegment segment (startX, y0, endX, y1, 0.0f);

                const int n = 1 + random.nextInt (72);
                const auto increment = static_cast<float> (hz / rate);
                const float start = a + random.nextFloat() * width;

                std::vector<float> written (static_cast<size_t> (n)), fromRun (static_cast<size_t> (n));
                for (int k = 0; k < n; ++k)
                    written[static_cast<size_t> (k)] = start + static_cast<float> (k + 1) * increment;

                segment.render (written.data(), written.data(), n, scale);
                segment.renderRun (start, increment, fromRun.data(), n, scale);

                ASSERT_EQ (0, std::memcmp (written.data(), fromRun.data(), sizeof (float) * static_cast<size_t> (n)))
                    << rate << " Hz, " << hz << " cycles a second, trial " << trial << " (" << n << " samples)";
            }

    EXPECT_GT (narrow, 1000);
}

// Straight segments clamp only on their end level's side (not at all where the width is a
// float), rise from level 0 to 1 in float where the width is a float and fall from 1 to 0
// without a product: positions from the start to the end give at() clamped to 0..1 bit
// for bit, the ends at full levels included, where a quotient that rounds past 1 overshoots the
// end, and widths that are no float.
TEST (TensionSegmentRun, StraightSegmentsGiveTheClampedLine)
{
    constexpr float scale = 1000.0f;
    juce::Random random (31);
    const float levels[] { 0.0f, 1.0f, 0.25f, 0.7f };
    int clamped = 0;

    for (int trial = 0; trial < 4000; ++trial)
    {
        const int n = trial % 2 == 0 ? 64 : 67;   // the end in the last lane, or in the tail
        const float a = random.nextFloat() * 0.5f, b = a + random.nextFloat() * (1.0f - a);
        const float y0 = levels[random.nextInt (4)], y1 = levels[random.nextInt (4)];
        const TensionSegment segment (scale * a, y0, scale * b, y1, 0.0f);

        // The run ends on the end itself; the first position is the start.
        std::vector<float> x (static_cast<size_t> (n)), expected (x.size());
        for (int k = 0; k < n; ++k)
        {
            const float p = k == 0 ? a : (k == n - 1 ? b : a + (b - a) * static_cast<float> (k) / (n - 1));
            x[static_cast<size_t> (k)] = juce::jlimit (a, b, p);
            const float line = segment.at (scale * x[static_cast<size_t> (k)]);
            expected[static_cast<size_t> (k)] = juce::jlimit (0.0f, 1.0f, line);
            clamped += line != expected[static_cast<size_t> (k)] ? 1 : 0;
        }

        std::vector<float> out (x.size());
        segment.render (x.data(), out.data(), n, scale);
        ASSERT_EQ (0, std::memcmp (expected.data(), out.data(), sizeof (float) * x.size()))
            << "trial " << trial << ": " << a << " to " << b << ", " << y0 << " to " << y1;
    }

    EXPECT_GT (clamped, 0);
}
