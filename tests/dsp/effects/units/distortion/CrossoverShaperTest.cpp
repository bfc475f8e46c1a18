/*
 * Holds the crossover shaper to a reference curve written out in double precision, and checks the
 * rational saturation on its own. The shaper is fed a ramp and compared at the same index, so it
 * must add no delay.
 */
#include "dsp/effects/units/distortion/CrossoverShaper.h"
#include "dsp/common/RationalSaturation.h"

#include <gtest/gtest.h>

namespace
{
// Zero up to |u| = 0.667, then a parabola that keeps the sign of u.
double q (double u)
{
    const double open = 2.0 * std::max (0.0, std::abs (u) - 0.667);
    return (u < 0.0 ? -1.0 : 1.0) * 0.0432476588 * open * open;
}

double crossover (double x)
{
    // The first term opens once 3|x| passes 0.667, that is at |x| = 0.2223; the opposing one waits
    // until |x| = 0.667.
    const double y = 16.0 * (q (3.0 * x) + q (-x));
    return 0.75 * y * (y * y + 27.0) / (9.0 * y * y + 27.0);
}
} // namespace

TEST (CrossoverShaper, FollowsItsCurveWithADeadZoneAroundZero)
{
    juce::AudioBuffer<float> buffer (2, 801);
    for (int i = 0; i < 801; ++i)
        for (int c = 0; c < 2; ++c)
            buffer.setSample (c, i, (i - 400) / 100.0f); // -4..4

    CrossoverShaper shaper;
    shaper.prepare ({ 48000.0, 801, 2 });
    juce::dsp::AudioBlock<float> block (buffer);
    shaper.process (juce::dsp::ProcessContextReplacing<float> (block));

    for (int i = 0; i < 801; ++i)
    {
        const double x = (i - 400) / 100.0;
        // The tolerance is absolute for results up to 1 and relative above that.
        ASSERT_NEAR (buffer.getSample (1, i), crossover (x), 1.0e-4 * std::max (1.0, std::abs (crossover (x)))) << x;
        if (std::abs (x) < 0.222)
        {
            ASSERT_EQ (buffer.getSample (0, i), 0.0f) << x;
        }
    }
}

TEST (RationalSaturation, CurveIsTanhLikeAndTheClampedFormHoldsBeyondThree)
{
    EXPECT_FLOAT_EQ (RationalSaturation::curve (3.0f), 1.0f);
    EXPECT_FLOAT_EQ (RationalSaturation::curve (-3.0f), -1.0f);
    float previous = -2.0f;
    for (float x = -3.0f; x <= 3.0f; x += 0.01f)
    {
        const float y = RationalSaturation::curve (x);
        ASSERT_NEAR (y, std::tanh (x), 0.025f) << x;
        ASSERT_GE (y, previous - 1.0e-6f) << x; // flat to float precision near +-3
        ASSERT_EQ (RationalSaturation::clamped (x), y);
        previous = y;
    }

    for (const float x : { 3.5f, 10.0f, 1.0e6f })
    {
        EXPECT_EQ (RationalSaturation::clamped (x), 1.0f);
        EXPECT_EQ (RationalSaturation::clamped (-x), -1.0f);
        // The unclamped curve keeps rising: at 10 it gives 1270 / 927 = 1.37, above 10 / 9 = 1.11.
        EXPECT_GE (RationalSaturation::curve (x), x / 9.0f);
    }
}
