#include "dsp/common/LinearTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
LinearTable unevenTable()
{
    // Uneven steps between points, so a sample read from the wrong interval changes its value.
    LinearTable table;
    table.initialise ([] (float x) { return std::sin (5.0f * x) + x * x * x; }, -1.0f, 1.0f, 17);
    return table;
}
} // namespace

// Each sample of a line has the bits of a one-sample line at its count, whatever block it
// falls in and wherever its interval was found: the interval boundaries come from the counts
// alone (a boundary found from the block's start or kept wrong, or a sample read from the
// next interval, breaks it). The values stay within
// 1e-6 of the table read at each input, from a line starting on a point, one ending on the
// range's top, a flat one and one late in its counts.
TEST (LinearTableLine, EachSampleIsTheOneSampleLineAtItsCount)
{
    const auto table = unevenTable();
    constexpr float gain = 0.7f;
    struct Line { double x0, dx, firstCount; int n; };
    const Line lines[] {
        { -1.0, 2.0 / 200.0, 0.0, 201 },         // from the bottom to the top, 12.5 samples an interval
        { -0.875, 0.0, 5.0, 40 },                // flat, on a point
        { -0.3, 0.09, 1.0, 14 },                 // more than an interval a sample
        { -0.9, 1.0e-7, 1.0e7, 100 },            // late in its counts
        { -1.0, 0.125 / 3.0, 0.0, 49 },          // a point every third sample, or a rounding off it
        { -0.4, 1.0e-10, 2147483600.0, 100 },     // counts past 2^31 - 17, where the form turns double
        { -1.0, 2.0 / 392.0, 106.0, 286 },        // a point every 24.5 counts: the division's guess one late
    };

    for (const auto& line : lines)
    {
        std::vector<float> whole (static_cast<size_t> (line.n));
        LinearTable::LineSpan wholeSpan;
        table.processLine (line.x0, line.dx, line.firstCount, whole.data(), line.n, gain, wholeSpan);

        for (int i = 0; i < line.n; ++i)
        {
            const double count = line.firstCount + i;
            float one;
            LinearTable::LineSpan oneSpan;
            table.processLine (line.x0, line.dx, count, &one, 1, gain, oneSpan);
            ASSERT_EQ (0, std::memcmp (&one, &whole[static_cast<size_t> (i)], sizeof (float)))
                << "x0 " << line.x0 << ", dx " << line.dx << ", sample " << i;

            const auto x = static_cast<float> (line.x0 + count * line.dx);
            ASSERT_NEAR (table.processSample (x) * gain, whole[static_cast<size_t> (i)], 1.0e-6) << i;
        }

        // Blocks of 1 to 9 samples, the interval kept from one to the next, give the same bits too.
        std::vector<float> pieces (static_cast<size_t> (line.n));
        LinearTable::LineSpan kept;
        for (int i = 0, length = 1; i < line.n; i += length, length = length % 9 + 1)
            table.processLine (line.x0, line.dx, line.firstCount + i, pieces.data() + i, juce::jmin (length, line.n - i), gain, kept);
        EXPECT_EQ (whole, pieces);

        // And blocks of 13 to 21, whose steps of eight end intervals inside them, the interval
        // kept over several.
        std::vector<float> longer (static_cast<size_t> (line.n));
        LinearTable::LineSpan keptLonger;
        for (int i = 0, length = 13; i < line.n; i += length, length = 13 + (length - 12) % 9)
            table.processLine (line.x0, line.dx, line.firstCount + i, longer.data() + i, juce::jmin (length, line.n - i), gain,
                               keptLonger);
        EXPECT_EQ (whole, longer);
    }
}
