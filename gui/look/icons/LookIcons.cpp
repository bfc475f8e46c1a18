/*
 * Builds each icon from literal coordinates, making a new path on every call, so callers own what
 * they get. The polygons share one helper, while the info mark is composed of ellipses and a
 * rounded rectangle.
 */
#include "gui/look/icons/LookIcons.h"

namespace
{
// The list must hold at least one point, as the first is read unconditionally.
juce::Path closedPolygon (std::initializer_list<juce::Point<float>> points)
{
    juce::Path p;
    auto it = points.begin();
    p.startNewSubPath (*it);
    for (++it; it != points.end(); ++it)
        p.lineTo (*it);
    p.closeSubPath();
    return p;
}
} // namespace

namespace LookIcons
{
juce::Path down()
{
    return closedPolygon ({ { 0.0f, 0.0f }, { 20.0f, 0.0f }, { 10.0f, 12.0f } });
}

juce::Path up()
{
    return closedPolygon ({ { 10.0f, 0.0f }, { 20.0f, 12.0f }, { 0.0f, 12.0f } });
}

juce::Path info()
{
    // The dot and the stem are holes: with the even-odd rule they cut through the disc.
    juce::Path p;
    p.addEllipse (0.0f, 0.0f, 24.0f, 24.0f);
    p.addEllipse (10.2f, 4.6f, 3.6f, 3.6f);
    p.addRoundedRectangle (10.4f, 10.0f, 3.2f, 9.4f, 1.0f);
    // A point in the dot or the stem lies inside two outlines, an even count, and so stays
    // unfilled. The rule is stored in the path and goes with its copies.
    p.setUsingNonZeroWinding (false);
    return p;
}

juce::Path comboArrow()
{
    // The outer edge runs from (0, 2.5) to (12, 14.5) and the inner from (2.5, 0) to (12, 9.5),
    // both at 45 degrees, which keeps the arm evenly thick.
    return closedPolygon ({ { 0.0f, 2.5f }, { 2.5f, 0.0f }, { 12.0f, 9.5f }, { 21.5f, 0.0f }, { 24.0f, 2.5f },
                            { 12.0f, 14.5f }, { 0.0f, 2.5f } });
}

juce::Path chevronLeft()
{
    return closedPolygon ({ { 17.51f, 3.87f }, { 15.73f, 2.10f }, { 5.84f, 12.00f }, { 15.74f, 21.90f },
                            { 17.51f, 20.13f }, { 9.38f, 12.00f }, { 17.51f, 3.87f } });
}

juce::Path chevronRight()
{
    return closedPolygon ({ { 6.23f, 20.23f }, { 8.00f, 22.00f }, { 18.00f, 12.00f }, { 8.00f, 2.00f },
                            { 6.23f, 3.77f }, { 14.46f, 12.00f } });
}
} // namespace LookIcons
