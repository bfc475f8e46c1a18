#include "dsp/common/LinearTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace
{
/** The block form against the single-sample read, which defines the bits, over lengths that
    leave every tail of 1..7 samples after the eight- and four-lane steps. */
void expectSampleBySample (const LinearTable& table, const std::vector<float>& input, float gain)
{
    for (int length = 1; length <= static_cast<int> (input.size()); ++length)
    {
        SCOPED_TRACE ("length " + std::to_string (length));
        std::vector<float> actual (input.begin(), input.begin() + length);
        table.process (actual.data(), actual.data(), length, gain);

        for (int i = 0; i < length; ++i)
        {
            const float expected = table.processSample (input[static_cast<size_t> (i)]) * gain;
            ASSERT_EQ (std::memcmp (&expected, &actual[static_cast<size_t> (i)], sizeof (float)), 0)
                << "sample " << i << " of input " << input[static_cast<size_t> (i)] << ": " << expected
                << " != " << actual[static_cast<size_t> (i)];
        }
    }
}
} // namespace

TEST (LinearTable, BlockReadGivesTheSingleReadsBitsWhereLanesShareAnIntervalOrNot)
{
    LinearTable table;
    // Uneven steps between points, so a lane read from the wrong interval changes its value.
    table.initialise ([] (float x) { return std::sin (5.0f * x) + x * x * x; }, -1.0f, 1.0f, 17);
    const float step = 2.0f / 16.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();

    std::vector<std::vector<float>> inputs;

    // A slow ramp: runs of four inside one interval, and runs crossing a point.
    std::vector<float> slow;
    for (int i = 0; i < 11; ++i)
        slow.push_back (-0.3f + 0.01f * static_cast<float> (i));
    inputs.push_back (slow);

    // Three lanes in one interval and one lane, each in turn, in the next one or past the range.
    for (int lane = 0; lane < 4; ++lane)
        for (float odd : { 0.26f + step, 0.26f - step, 5.0f, -5.0f, nan, inf, -inf })
        {
            std::vector<float> v { 0.26f, 0.261f, 0.262f, 0.263f, 0.264f, 0.265f, 0.266f, 0.267f, 0.268f };
            v[static_cast<size_t> (lane)] = odd;
            v[static_cast<size_t> (4 + lane)] = odd;
            inputs.push_back (v);
        }

    // Seven lanes of an eight-lane step in one interval and one, each in turn, in the next.
    for (int lane = 0; lane < 8; ++lane)
    {
        std::vector<float> v { 0.26f, 0.261f, 0.262f, 0.263f, 0.264f, 0.265f, 0.266f, 0.267f, 0.268f };
        v[static_cast<size_t> (lane)] = 0.26f + step;
        inputs.push_back (v);
    }

    // All four lanes clamped alike, at either end, without a number, and on the points themselves.
    inputs.push_back ({ 1.0f, 1.0f, 1.0f, 1.0f, 2.0f, 3.0f, inf, 1.5f, 1.0f, 1.0f, 1.0f });
    inputs.push_back ({ -1.0f, -1.0f, -2.0f, -inf, -1.0f, -3.0f, -1.0f, -1.0f, -1.0f });
    inputs.push_back ({ nan, nan, nan, nan, nan, -nan, nan, nan, nan });
    inputs.push_back ({ 0.0f, step, 2.0f * step, 3.0f * step, 1.0f - step, 1.0f, 1.0f - step, 1.0f - 2.0f * step, -step });
    inputs.push_back ({ step, std::nextafter (step, 1.0f), std::nextafter (step, 0.0f), step, 0.5f, 0.5f, 0.5f, 0.5f });

    std::mt19937 random (17);
    std::uniform_real_distribution<float> wide (-1.5f, 1.5f), narrow (0.0f, 0.02f);
    std::vector<float> noise, near;
    for (int i = 0; i < 67; ++i)
    {
        noise.push_back (wide (random));
        near.push_back (-0.61f + narrow (random)); // mostly inside one interval, sometimes across
    }
    inputs.push_back (noise);
    inputs.push_back (near);

    for (float gain : { 1.0f, -0.37f })
        for (size_t k = 0; k < inputs.size(); ++k)
        {
            SCOPED_TRACE ("input " + std::to_string (k) + ", gain " + std::to_string (gain));
            expectSampleBySample (table, inputs[k], gain);
        }
}
