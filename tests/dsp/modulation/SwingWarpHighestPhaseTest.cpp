#include "dsp/modulation/SwingWarp.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace
{
constexpr float controls[] { 0.0f, -1.0f, -0.4f, 0.3f, 1.0f };
} // namespace

// The sequencers' clock tells a piece that stays in its step by comparing its last phase with
// the step's highest phase before the warp: that must be the last float whose warped value
// stays below the step's end, from any phase of the step, with and without shuffle.
TEST (SwingWarp, HighestPhaseBelowIsTheLastPhaseUnderTheBound)
{
    for (const float control : controls)
    {
        SwingWarp warp;
        warp.setSwing (control);

        for (int k = 1; k < 16; ++k)
        {
            const float bound = (float) k / 16.0f;

            for (const float from : { 0.0f, -0.0f, (float) (k - 1) / 16.0f, bound - 0.02f, bound - 1.0e-6f })
            {
                if (! (from >= 0.0f && warp.processSample (from) < bound))
                    continue;

                const float highest = warp.highestPhaseBelow (from, bound);
                EXPECT_GE (highest, from) << "swing " << control << ", bound " << bound << ", from " << from;
                EXPECT_LT (warp.processSample (highest), bound) << "swing " << control << ", bound " << bound;
                EXPECT_GE (warp.processSample (std::nextafter (highest, 2.0f)), bound)
                    << "swing " << control << ", bound " << bound << ", from " << from;
            }
        }
    }
}

// What it reads from the answer needs the warp never to fall as the phase rises: checked over
// the floats on either side of every table point, and on a fine grid between them.
TEST (SwingWarp, WarpNeverFallsAsThePhaseRises)
{
    constexpr int lastPoint = SwingWarp::tableSize - 1;
    std::vector<float> phases;

    for (int point = 0; point <= lastPoint; ++point)
    {
        for (int i = 0; i < 16; ++i)
            phases.push_back (((float) point + (float) i / 16.0f) / (float) lastPoint);

        float near = (float) point / (float) lastPoint;
        for (int ulps = 0; ulps < 8; ++ulps)
            near = std::nextafter (near, -1.0f);

        for (int ulps = 0; ulps < 16; ++ulps, near = std::nextafter (near, 2.0f))
            phases.push_back (near);
    }

    std::sort (phases.begin(), phases.end());

    for (const float control : controls)
    {
        SwingWarp warp;
        warp.setSwing (control);

        for (size_t i = 1; i < phases.size(); ++i)
            ASSERT_GE (warp.processSample (phases[i]), warp.processSample (phases[i - 1]))
                << "swing " << control << ", phase " << phases[i];
    }
}

// Where it cannot tell it gives back the phase it started from, which alone is then known to
// stay in the step; past the top of the table it gives infinity.
TEST (SwingWarp, HighestPhaseBelowGivesBackWhatItCannotTell)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    for (const float control : controls)
    {
        SwingWarp warp;
        warp.setSwing (control);
        EXPECT_TRUE (std::isnan (warp.highestPhaseBelow (nan, 0.5f))) << control;
        EXPECT_EQ (warp.highestPhaseBelow (0.6f, 0.5f), 0.6f) << control;

        if (control != 0.0f)
        {
            EXPECT_EQ (warp.highestPhaseBelow (-0.25f, 0.5f), -0.25f) << control;
            EXPECT_EQ (warp.highestPhaseBelow (0.25f, 1.5f), std::numeric_limits<float>::infinity()) << control;
        }
    }
}
