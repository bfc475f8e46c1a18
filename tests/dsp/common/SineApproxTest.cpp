#include "dsp/common/SineApprox.h"

#include <gtest/gtest.h>

TEST (SineApprox, SineAndCosineWithinTheirBoundOverManyTurns)
{
    double worstSine = 0.0, worstCosine = 0.0;

    for (double x = -60.0; x <= 60.0; x += 1.0e-4)
    {
        const auto f = static_cast<float> (x);
        worstSine = std::max (worstSine, std::abs (sineApprox (f) - std::sin (static_cast<double> (f))));
        worstCosine = std::max (worstCosine, std::abs (cosineApprox (f) - std::cos (static_cast<double> (f))));
    }

    EXPECT_LT (worstSine, 3.0e-7);
    EXPECT_LT (worstCosine, 6.0e-7);
    EXPECT_EQ (sineApprox (0.0f), 0.0f);
    EXPECT_FLOAT_EQ (cosineApprox (0.0f), 1.0f);
}
