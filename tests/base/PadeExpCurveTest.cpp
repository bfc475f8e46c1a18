#include "dsp/common/ModAmountCurves.h"
#include "gui/effects/parts/FxValueTexts.h"

#include <gtest/gtest.h>

#include <cmath>

// The engines' single-precision curve and the value texts' double one are the same formula: a
// knob's text must describe the value its unit hears.
TEST (PadeExpCurve, EnginesAndValueTextsShareOneFormulaInBothPrecisions)
{
    EXPECT_EQ (expCurve20 (0.0), 0.0);
    EXPECT_EQ (skewedExpCurve (0.0f), 0.0f);
    EXPECT_NEAR (expCurve20 (1.0), 0.99895990754557, 1e-13);
    EXPECT_NEAR (skewedExpCurve (1.0f), 0.99896f, 1e-5f);

    for (int i = 0; i <= 100; ++i)
    {
        const double x = i / 100.0;
        EXPECT_NEAR (skewedExpCurve (static_cast<float> (x)), expCurve20 (x), 1e-6) << x;
        // The approximant, not 20^x: they part by up to about 1e-3.
        EXPECT_NEAR (expCurve20 (x), (std::pow (20.0, x) - 1.0) / 19.0, 1.1e-3) << x;
    }
}
