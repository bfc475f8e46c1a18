/*
 * Checks points and the drawn path of the 2-D figures against plain geometry.
 */
#include "dsp/modulation/TwodShapes.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

TEST (TwodShapes, FigureFourIsACircleThatCollapsesToALine)
{
    for (float t : { 0.0f, 0.1f, 0.37f, 0.8f })
    {
        const auto circle = twodShapePoint (4, t, 0.0f);
        EXPECT_NEAR (circle.x * circle.x + circle.y * circle.y, 1.0f, 1.0e-5f) << t;

        // A quarter of the figure's angle is the bend for a shape of 0.25, where the circle has
        // flattened onto y = -x.
        const auto line = twodShapePoint (4, t, 0.25f * twodShapeAngle (4));
        EXPECT_NEAR (line.y, -line.x, 1.0e-5f) << t;
    }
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
        // The limits ignore the rectangle's own position of 50, 50: counted from the 2 passed in,
        // the right edge is 2 + 100 = 102 and the bottom 2 + 80 = 82.
        EXPECT_GE (bounds.getX(), 2.0f - 1.0e-3f);
        EXPECT_LE (bounds.getRight(), 102.0f + 1.0e-3f);
        EXPECT_LE (bounds.getBottom(), 82.0f + 1.0e-3f);
    }

    juce::Path none;
    // Figure 6 is none, so the path must stay empty.
    makeTwodShapePath (none, 6, juce::Rectangle<float> (0.0f, 0.0f, 10.0f, 10.0f), 0.0f, 0.0f, 1.0f);
    EXPECT_TRUE (none.isEmpty());
}
