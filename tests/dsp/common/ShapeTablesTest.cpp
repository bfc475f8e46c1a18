#include "dsp/common/ShapeTables.h"

#include <gtest/gtest.h>
#include <cmath>

TEST (ShapeTables, TableValuesAtTheirEndsAndMiddle)
{
    juce::SharedResourcePointer<ShapeTables> shapes;
    const float m = 64.0f / 127.0f; // the grid point just past the middle

    struct Case { size_t table; float x; float y; };
    const Case cases[] {
        { 0, 0.0f, 0.01f }, { 0, 1.0f, 20.0f },
        { 1, 0.0f, 0.01f }, { 1, 1.0f, 10.0f },
        { 2, 0.0f, 0.01f }, { 2, 1.0f, 64.0f },
        { 3, 0.0f, 0.0001f }, { 3, 1.0f, 0.5f },
        { 4, 0.0f, 0.005f }, { 4, 1.0f, 1.0f },
        { 5, 0.0f, 1.0f }, { 5, 1.0f, 0.0f },
        { 6, 0.0f, 1.0f }, { 6, 1.0f, 0.0f }, { 6, m, 1.0f - (std::exp2 (-5.3f * m) - 1.0f) / (std::exp2 (-5.3f) - 1.0f) },
        { 7, m, 1.0f - (std::exp2 (5.3f * m) - 1.0f) / (std::exp2 (5.3f) - 1.0f) },
        { 8, m, m },
        { 9, 0.0f, 0.0f }, { 9, 1.0f, 1.0f },
        { 10, 0.0f, 0.0f }, { 10, 1.0f, 1.0f },
        { 11, 0.0f, 0.5f }, { 11, 1.0f, 1.0f }, { 11, -1.0f, 0.0f }, { 11, 2.0f, 1.0f },
        { 12, 0.25f, 0.5f },
        { 13, 0.0f, 1.3333334f }, { 13, 1.0f, 1.3333334f }, { 13, m, 0.67f },
        { 14, 1.0f, 1.0f }, { 14, m, std::pow (m, 1.8f) },
        { 15, 0.5f, 0.5f },
        { 16, 0.0f, 0.0f }, { 16, 1.0f, 1.0f },
        { 17, 0.0f, 0.0f }, { 17, 1.0f, 1.0f }, { 17, 0.5f, 0.1827f },
        { 18, 0.0f, 0.005f }, { 18, 1.0f, 0.38f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (shapes->tables[c.table].processSample (c.x), c.y, 2.0e-3f * juce::jmax (1.0f, c.y))
            << "table " << c.table << " at " << c.x;
}

TEST (ShapeTables, OneSharedInstanceWhileHeld)
{
    juce::SharedResourcePointer<ShapeTables> first;
    {
        juce::SharedResourcePointer<ShapeTables> second;
        EXPECT_EQ (&first.get(), &second.get());
        EXPECT_EQ (first.getReferenceCount(), 2);
    }
    EXPECT_EQ (first.getReferenceCount(), 1);
}

TEST (BezierEase, FollowsTheCurveThroughItsControlPoints)
{
    // Reference: the point of the Bezier curve whose x is the given x, found by bisection.
    const auto reference = [] (double x, double x1, double y1, double x2, double y2)
    {
        const auto bezier = [] (double t, double p1, double p2)
        { return 3.0 * (1.0 - t) * (1.0 - t) * t * p1 + 3.0 * (1.0 - t) * t * t * p2 + t * t * t; };

        double lo = 0.0, hi = 1.0;
        for (int i = 0; i < 60; ++i)
            (bezier ((lo + hi) / 2.0, x1, x2) < x ? lo : hi) = (lo + hi) / 2.0;

        return bezier ((lo + hi) / 2.0, y1, y2);
    };

    for (float x : { 0.0f, 0.1f, 0.2f, 0.5f, 0.8f, 0.95f, 1.0f })
        EXPECT_NEAR (bezierEase (x, 0.1f, 1.5f, 0.9f, -0.5f), reference (x, 0.1, 1.5, 0.9, -0.5), 1.0e-4) << x;

    EXPECT_NEAR (bezierEase (0.3f, 0.42f, 0.0f, 0.58f, 1.0f), reference (0.3, 0.42, 0.0, 0.58, 1.0), 1.0e-4);

    // A flat start must not divide by zero.
    EXPECT_TRUE (std::isfinite (bezierEase (0.0f, 0.0f, 0.0f, 1.0f, 1.0f)));
}

TEST (SaturationAndRms, CurveEndsAndRunningMeanSquare)
{
    EXPECT_NEAR (saturationCurve (1.0f), 1.0f, 1.0e-6f);
    EXPECT_NEAR (saturationCurve (-1.0f), -1.0f, 1.0e-6f);
    EXPECT_NEAR (saturationCurve (0.5f), std::tanh (0.75f) / std::tanh (1.5f), 1.0e-6f);

    RmsDetector detector { 0.1f, 0.0f };
    float block[8];
    std::fill (std::begin (block), std::end (block), -2.0f);
    rmsEnvelope (detector, block, 8);

    for (int n : { 1, 8 })
        EXPECT_NEAR (block[n - 1], std::sqrt (4.0f * (1.0f - std::pow (0.9f, static_cast<float> (n)))), 1.0e-5f);

    RmsDetector quiet { 0.5f, 1.0e-9f };
    float silence[1] { 0.0f };
    rmsEnvelope (quiet, silence, 1);
    EXPECT_EQ (quiet.mean, 0.0f);
}
