#include "dsp/modulation/TwodShapes.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

TEST (TwodShapes, FigureFourIsACircleThatCollapsesToALine)
{
    for (float t : { 0.0f, 0.1f, 0.37f, 0.8f })
    {
        const auto circle = twodShapePoint (4, t, 0.0f);
        EXPECT_NEAR (circle.x * circle.x + circle.y * circle.y, 1.0f, 1.0e-5f) << t;

        const auto line = twodShapePoint (4, t, 0.25f * twodShapeAngle (4));
        EXPECT_NEAR (line.y, -line.x, 1.0e-5f) << t;
    }
}

TEST (TwodShapes, EvalRunsInPlaceWithThePhaseInTheXBlock)
{
    float x[3] { 0.0f, 0.25f, 0.5f };
    float y[3] { 0.0f, 0.0f, 0.0f }; // phi in, Y out
    evalTwodShape (4, x, y, x, 3);

    EXPECT_NEAR (x[0], 1.0f, 1.0e-6f);
    EXPECT_NEAR (y[1], 1.0f, 1.0e-6f);
    EXPECT_NEAR (x[2], -1.0f, 1.0e-6f);

    float ux[1] { 0.3f }, uy[1] { 0.7f };
    evalTwodShape (6, ux, uy, ux, 1);
    EXPECT_EQ (ux[0], 0.3f);
    EXPECT_EQ (uy[0], 0.7f);
}

TEST (TwodShapes, PreviewPathHas101PointsInsideItsBounds)
{
    for (int type = 0; type < numTwodShapes; ++type)
    {
        juce::Path path;
        makeTwodShapePath (path, type, juce::Rectangle<float> (50.0f, 50.0f, 100.0f, 80.0f), 2.0f, 0.3f, 1.0f);

        int points = 0;
        for (juce::Path::Iterator it (path); it.next();)
            ++points;

        EXPECT_EQ (points, 101) << type;
        const auto bounds = path.getBounds();
        EXPECT_GE (bounds.getX(), 2.0f - 1.0e-3f);
        EXPECT_LE (bounds.getRight(), 102.0f + 1.0e-3f);
        EXPECT_LE (bounds.getBottom(), 82.0f + 1.0e-3f);
    }

    juce::Path none;
    makeTwodShapePath (none, 6, juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f), 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE (none.isEmpty());
}
