// The waveform and shape icons: the stored points at the places where a wrong formula shows.

#include "gui/look/icons/WaveformIconPaths.h"

#include "dsp/common/ShapeTables.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// One path segment with its points. The last point is where the segment ends. A closing element
// also gets a point, left over from the segment before it, so check the type before using the
// coordinates.
struct Element
{
    juce::Path::Iterator::PathElementType type;
    std::vector<juce::Point<float>> points; // the element's points in path order
};

std::vector<Element> elementsOf (const juce::Path& path)
{
    std::vector<Element> out;
    juce::Path::Iterator it (path);
    while (it.next())
    {
        Element e { it.elementType, {} };
        e.points.push_back ({ it.x1, it.y1 });
        // The iterator puts control points first and the end point last: x2, y2 ends a quadratic
        // and x3, y3 a cubic. Pushing them in that order makes points.back() the end point.
        if (it.elementType == juce::Path::Iterator::quadraticTo || it.elementType == juce::Path::Iterator::cubicTo)
            e.points.push_back ({ it.x2, it.y2 });
        if (it.elementType == juce::Path::Iterator::cubicTo)
            e.points.push_back ({ it.x3, it.y3 });
        out.push_back (e);
    }
    return out;
}

/** The end points of a path made of straight lines, in order. */
std::vector<juce::Point<float>> verticesOf (const juce::Path& path)
{
    std::vector<juce::Point<float>> out;
    // Closing elements are skipped, so a closed triangle gives three vertices, not four. Curves
    // are skipped too, so a vertex count that comes out short can mean that a straight edge became
    // a curve.
    for (const auto& e : elementsOf (path))
        if (e.type == juce::Path::Iterator::startNewSubPath || e.type == juce::Path::Iterator::lineTo)
            out.push_back (e.points.back());
    return out;
}

void expectPoint (juce::Point<float> actual, float x, float y, float tolerance, const std::string& what)
{
    EXPECT_NEAR (actual.x, x, tolerance) << what;
    EXPECT_NEAR (actual.y, y, tolerance) << what;
}
} // namespace

TEST (WaveformIconPaths, TriangleIconIsExactlyThreePoints)
{
    juce::SharedResourcePointer<WaveformIconPaths> icons;
    const auto v = verticesOf (icons->waveIcons[1]);
    // The size check must be fatal, because the lines after it index into the vector.
    ASSERT_EQ (v.size(), 3u);
    EXPECT_EQ (v[0], juce::Point<float> (0.0f, 93.0f));
    EXPECT_EQ (v[1], juce::Point<float> (50.0f, 20.0f));
    EXPECT_EQ (v[2], juce::Point<float> (100.0f, 93.0f));
}

TEST (WaveformIconPaths, ArchRunsPastTheBoxThroughTheTop)
{
    juce::SharedResourcePointer<WaveformIconPaths> icons;
    const auto v = verticesOf (icons->waveIcons[0]);
    ASSERT_EQ (v.size(), 101u); // the start, then i = 0..99
    expectPoint (v.front(), -11.0f, 93.0f, 1.0e-4f, "start");
    // The start point shifts the indices by one, so v[51] holds i = 50. The expected values fit x
    // = -11 + 1.22 i and y = 93 (1 - sin (pi i / 100)): i = 50 gives (50, 0), and i = 99 gives
    // (109.78, 90.08), one step short of x = 111.
    expectPoint (v[51], 50.0f, 0.0f, 1.0e-3f, "i = 50");
    expectPoint (v.back(), 109.78f, 90.08f, 0.01f, "i = 99");
}

TEST (WaveformIconPaths, PrebuiltIconsLieInTheirLevels)
{
    juce::SharedResourcePointer<WaveformIconPaths> icons;

    // (icon, expected bounds): the levels 20 and 93 of the box, and where a shape leaves them.
    struct Case
    {
        // Borrowed from the shared icons object, so the pointer is valid only while the test holds
        // its SharedResourcePointer.
        const juce::Path* path;
        juce::Rectangle<float> bounds;
        const char* name;
    };
    // The bounds are x, y, width, height, so { 0, 20, 100, 73 } reaches down to y = 20 + 73 = 93.
    // The ease curve is 99 wide because its last point is at x = 99.
    const Case cases[] = {
        { &icons->waveIcons[2], { 0, 20, 100, 73 }, "ramp up" },
        { &icons->waveIcons[3], { 0, 20, 99, 73 }, "ease in-out" },
        { &icons->waveIcons[4], { 0, 20, 100, 73 }, "zigzag up" },
        { &icons->waveIcons[5], { 10, 25, 80, 60 }, "step up" },
        { &icons->waveIcons[6], { 0, 20, 100, 73 }, "three steps" },
        { &icons->waveIcons[7], { 0, 20, 100, 73 }, "four steps" },
        { &icons->shapeIcons[1], { -11, 0, 122, 93 }, "dip" },
        { &icons->shapeIcons[3], { 0, 16.5f, 100, 73 }, "vee" },
        { &icons->shapeIcons[11], { 0, 20, 100, 73 }, "step down" },
        { &icons->shapeIcons[12], { 35, 49.5f, 30, 1 }, "flat" },
    };
    for (const auto& c : cases)
    {
        const auto b = c.path->getBounds();
        EXPECT_NEAR (b.getX(), c.bounds.getX(), 0.05f) << c.name;
        EXPECT_NEAR (b.getY(), c.bounds.getY(), 0.05f) << c.name;
        EXPECT_NEAR (b.getWidth(), c.bounds.getWidth(), 0.05f) << c.name;
        EXPECT_NEAR (b.getHeight(), c.bounds.getHeight(), 0.05f) << c.name;
    }

    // The vee is the triangle upside down; the ease curves mirror each other.
    const auto vee = verticesOf (icons->shapeIcons[3]);
    ASSERT_EQ (vee.size(), 3u);
    // The vee's box starts at 16.5 and is 73 high, which puts the tip at 89.5.
    expectPoint (vee[1], 50.0f, 89.5f, 1.0e-4f, "vee tip");
    const auto easeIn = verticesOf (icons->shapeIcons[6]), easeOut = verticesOf (icons->shapeIcons[7]);
    ASSERT_EQ (easeIn.size(), easeOut.size());
    // The levels 20 and 93 add up to 113, so a curve and its mirror image about y = 56.5 must sum
    // to 113 at each index.
    for (size_t i = 0; i < easeIn.size(); ++i)
        EXPECT_NEAR (easeIn[i].y + easeOut[i].y, 113.0f, 1.0e-3f) << i;

    for (int i = 0; i < WaveformIconPaths::numShortShapeIcons; ++i)
        EXPECT_EQ (icons->shapeIconsShort[(size_t) i], icons->shapeIcons[(size_t) i]) << i;

    EXPECT_EQ (icons->getWaveIcon (4), icons->waveIcons[4]);
    // An index past the icons probed above must give an empty path, not a failure.
    EXPECT_TRUE (icons->getWaveIcon (8).isEmpty());
}

TEST (WaveformIconPaths, ShapeBuilderZeroPeaksAtTheLevelLine)
{
    juce::SharedResourcePointer<WaveformIconPaths> icons;
    juce::Path p;
    // at() fails on a missing id, where [] on a map would insert an empty builder and call that.
    icons->shapeBuilders.at (0) (p, 0.75f, { 0.0f, 0.0f, 100.0f, 100.0f });

    const auto elements = elementsOf (p);
    ASSERT_EQ (elements.size(), 2u);
    ASSERT_EQ (elements[1].type, juce::Path::Iterator::quadraticTo);
    expectPoint (elements[1].points[0], 50.0f, -50.0f, 1.0e-4f, "control point");

    // The curve's middle (t = 0.5) is on the level line y = (1 - v) h.
    const auto start = elements[0].points[0], control = elements[1].points[0], end = elements[1].points[1];
    // A quadratic at t = 0.5 weighs its points 1/4, 1/2, 1/4. With v = 0.75 and h = 100 the level
    // line is at 25. The control point at -50 contributes -25, so the two ends must contribute 50
    // together.
    EXPECT_NEAR (0.25f * start.y + 0.5f * control.y + 0.25f * end.y, 25.0f, 1.0e-4f);
}

TEST (WaveformIconPaths, BuildersAppendAndSpanTheirLevel)
{
    juce::SharedResourcePointer<WaveformIconPaths> icons;
    ASSERT_EQ (icons->shapeBuilders.size(), 13u);

    const juce::Rectangle<float> r (0.0f, 0.0f, 40.0f, 30.0f);
    for (const auto& [id, build] : icons->shapeBuilders)
    {
        juce::Path p;
        p.addRectangle (-100.0f, -100.0f, 1.0f, 1.0f); // kept: builders append
        build (p, 0.5f, r);
        const auto b = p.getBounds();
        // The marker rectangle is the leftmost thing in the path. If a builder cleared the path
        // first, the left edge would jump from -100 to the shape's own start.
        EXPECT_FLOAT_EQ (b.getX(), -100.0f) << id;
        EXPECT_LE (b.getBottom(), 45.0f + 0.01f) << id;                // builder 1 dips to h (1 + v)
        EXPECT_GE (b.getRight(), 39.0f) << id;                         // every shape crosses the box
    }

    juce::Path steps;
    icons->shapeBuilders.at (10) (steps, 1.0f, r);
    const auto v = verticesOf (steps);
    ASSERT_EQ (v.size(), 5u);
    expectPoint (v[0], -1.0f, 29.0f, 1.0e-4f, "step up starts one above the bottom");
    // With level 1 and h = 30 the top edge is (1 - 1) x 30 = 0. The outline starts one unit left
    // of the box and reaches one unit past its right side, at 40 + 1 = 41.
    expectPoint (v[3], 41.0f, 0.0f, 1.0e-4f, "level 1 is the top");
}

TEST (WaveformIconPaths, EaseTableFollowsTheBezierEase)
{
    juce::SharedResourcePointer<WaveformIconPaths> icons;
    // Both ends of the range are included, since a table index that is off by one shows there
    // first.
    for (float x : { 0.0f, 0.1f, 0.37f, 0.5f, 0.81f, 1.0f })
        EXPECT_NEAR (icons->easeTable (x), bezierEase (x, 0.1f, 1.5f, 0.9f, -0.5f), 0.01f) << x;
    // The ease gives about 0.58 at x = 0.2, where a straight ramp would give only 0.2.
    EXPECT_GT (icons->easeTable (0.2f), 0.5f); // the first control point pulls the start up steeply
}
