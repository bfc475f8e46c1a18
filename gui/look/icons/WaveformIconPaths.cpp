/*
 * Computes the icons, an ease table and a set of shape builders when the object is constructed.
 * The icon functions clear the path they are given and, apart from the flat one, trace an open
 * line. The builders instead append to the path and take a level, and their outlines begin and end
 * at the same height, so that filling them gives a flat base. The constructor then stores each
 * result under the index that the looks use.
 */
#include "gui/look/icons/WaveformIconPaths.h"

#include "dsp/common/ShapeTables.h"

#include <cmath>

namespace
{
using Rect = juce::Rectangle<float>;

constexpr float pi = juce::MathConstants<float>::pi;
constexpr float top = 0.2f;     // the icons' high level, as a fraction of the height
constexpr float bottom = 0.93f; // and their low level

// Appends one open sub-path and keeps what the path already holds, which is why the icon functions
// clear first. The list needs at least one point.
void polyline (juce::Path& p, std::initializer_list<juce::Point<float>> points)
{
    auto it = points.begin();
    p.startNewSubPath (*it);
    for (++it; it != points.end(); ++it)
        p.lineTo (*it);
}

// The named shapes write into a cleared path. Some coordinates are taken from 0 rather than
// from the rectangle's origin; the icons are only ever built in the box at the origin.

void arch (juce::Path& p, Rect r)
{
    p.clear();
    // The curve overhangs the box by 11 on each side, running from x -11 towards 111, so its feet
    // lie outside and it crosses x = 0 at about y 67.
    const float x0 = r.getX() - 11.0f, span = r.getWidth() + 22.0f, h = r.getHeight();
    p.startNewSubPath (x0, bottom * h);
    // The sine peaks at i = 50, which puts the crown at (50, 0), above the common high level. The
    // last step is i = 99, so the line ends at about (109.8, 90).
    for (int i = 0; i < 100; ++i)
        p.lineTo (x0 + (float) i * span / 100.0f, bottom * h * (1.0f - std::sin ((float) i * pi / 100.0f)));
}

// A half sine hanging from y 0, with the arch's overhang: it reaches its lowest point at (50, 93)
// and is back at 0 at x = 111.
void dip (juce::Path& p, Rect r)
{
    p.clear();
    const float x0 = r.getX() - 11.0f, span = r.getWidth() + 22.0f, h = r.getHeight();
    p.startNewSubPath (x0, 0.0f);
    for (int i = 1; i <= 100; ++i)
        p.lineTo (x0 + (float) i * span / 100.0f, bottom * h * std::sin ((float) i * pi / 100.0f));
}

void triangle (juce::Path& p, Rect r)
{
    p.clear();
    const float x = r.getX(), w = r.getWidth(), h = r.getHeight();
    polyline (p, { { x, bottom * h }, { x + w / 2.0f, top * h }, { x + w, bottom * h } });
}

// Starts from the triangle and flips it, so a change to the triangle changes this icon too.
void vee (juce::Path& p, Rect r)
{
    triangle (p, r);
    // The bounds must be read before the flip. They run from 20 to 93, so the shift is 1.5 x 73 =
    // 109.5: the feet at 93 move to 16.5 and the tip at 20 moves to 89.5.
    const auto bounds = p.getBounds();
    // Mirrored top to bottom: y' = 1.5 (yMax - yMin) - y.
    p.applyTransform (juce::AffineTransform (1.0f, 0.0f, 0.0f, 0.0f, -1.0f, 1.5f * (bounds.getBottom() - bounds.getY())));
}

void rampUp (juce::Path& p, Rect r)
{
    p.clear();
    polyline (p, { { r.getX(), bottom * r.getHeight() }, { r.getRight(), top * r.getHeight() } });
}

void rampDown (juce::Path& p, Rect r)
{
    p.clear();
    polyline (p, { { r.getX(), top * r.getHeight() }, { r.getRight(), bottom * r.getHeight() } });
}

// Steep in the middle, flat at both ends.
float easeInOut (int i)
{
    const float t = (float) i / 100.0f;
    // This factor makes the two halves meet: at t = 0.5, 2^1.5 x 0.5^2.5 is exactly 0.5, the same
    // value the upper half gives there.
    const float k = std::pow (2.0f, 1.5f);
    return i <= 49 ? k * std::pow (t, 2.5f) : 1.0f - k * std::pow (1.0f - t, 2.5f);
}

// With inOut true the curve climbs from 93 to 20; with false the same curve falls from 20 to 93.
void easeCurve (juce::Path& p, Rect r, bool inOut)
{
    p.clear();
    const float h = r.getHeight(), rise = (bottom - top) * h;
    p.startNewSubPath (r.getX(), (inOut ? bottom : top) * h);
    for (int i = 1; i <= 99; ++i)
    {
        const float g = inOut ? easeInOut (i) : 1.0f - easeInOut (i);
        // The step number itself is the x coordinate, so this works only for a box 100 wide at x =
        // 0, and the line ends at x = 99. At i = 50 the ease is 0.5 and y is 93 - 73 x 0.5 = 56.5
        // in both directions.
        p.lineTo ((float) i, bottom * h - rise * g);
    }
}

// Going up, the points are (0, 93), (25, 37), (75, 76) and (100, 20); going down, the same heights
// are mirrored.
void zigzag (juce::Path& p, Rect r, bool up)
{
    p.clear();
    const float x = r.getX(), w = r.getWidth(), h = r.getHeight();
    if (up)
        polyline (p, { { x, bottom * h }, { 0.25f * w, 0.37f * h }, { 0.75f * w, 0.76f * h }, { x + w, top * h } });
    else
        polyline (p, { { x, top * h }, { 0.25f * w, 0.76f * h }, { 0.75f * w, 0.37f * h }, { x + w, bottom * h } });
}

// Uses its own levels, 85 and 25, and stays 10 inside each side, so it is not the mirror image of
// stepDown, which spans the full width between 20 and 93.
void stepUp (juce::Path& p, Rect r)
{
    p.clear();
    const float x = r.getX(), w = r.getWidth(), h = r.getHeight();
    polyline (p, { { x + 10.0f, 0.85f * h }, { x + w / 2.0f, 0.85f * h }, { x + w / 2.0f, 0.25f * h }, { x + w - 10.0f, 0.25f * h } });
}

void stepDown (juce::Path& p, Rect r)
{
    p.clear();
    const float x = r.getX(), w = r.getWidth(), h = r.getHeight();
    polyline (p, { { x, top * h }, { x + w / 2.0f, top * h }, { x + w / 2.0f, bottom * h }, { x + w, bottom * h } });
}

void threeSteps (juce::Path& p, Rect r)
{
    p.clear();
    const float x = r.getX(), w = r.getWidth(), h = r.getHeight();
    // Midway between the levels: 20 + 0.5 x 73 = 56.5.
    const float m = top * h + 0.5f * (bottom * h - top * h);
    polyline (p, { { x, bottom * h }, { 0.333333f * w, bottom * h }, { 0.333333f * w, m }, { 0.666666f * w, m },
                   { 0.666666f * w, top * h }, { x + w, top * h } });
}

void fourSteps (juce::Path& p, Rect r)
{
    p.clear();
    const float x = r.getX(), w = r.getWidth(), h = r.getHeight();
    // Thirds of the way between the levels, which puts the four treads at 93, 68.7, 44.3 and 20.
    const float m2 = top * h + 0.666666f * (bottom * h - top * h);
    const float m1 = top * h + 0.333333f * (bottom * h - top * h);
    polyline (p, { { x, bottom * h }, { 0.25f * w, bottom * h }, { 0.25f * w, m2 }, { 0.5f * w, m2 },
                   { 0.5f * w, m1 }, { 0.75f * w, m1 }, { 0.75f * w, top * h }, { x + w, top * h } });
}

void flat (juce::Path& p, Rect r)
{
    p.clear();
    const float y = r.getY() + r.getHeight() / 2.0f;
    // This adds a closed outline 1 thick, from x 35 to 65 about y 50, not an open line like the
    // other icons.
    p.addLineSegment ({ 0.35f * r.getWidth(), y, 0.65f * r.getWidth(), y }, 1.0f);
}

// The builders: level v in 0..1, L = (1 - v) h the level's y, B = y + h the bottom. Level
// coordinates are taken from 0, not from the rectangle's top.
std::map<int, WaveformIconPaths::ShapeBuilder> makeShapeBuilders()
{
    using P = juce::Path;
    std::map<int, WaveformIconPaths::ShapeBuilder> b;

    b[0] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), h = r.getHeight(), B = r.getBottom();
        p.startNewSubPath (x, B);
        // A quadratic curve passes halfway between its chord and its control point, so the control
        // goes twice as high as the crown. With h = 100 and v = 1 it sits at -100, and the crown
        // is at (100 - 100) / 2 = 0, which is L.
        p.quadraticTo (x + w / 2.0f, (1.0f - 2.0f * v) * h, x + w, B);
    };
    b[1] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), h = r.getHeight(), L = (1.0f - v) * h;
        p.startNewSubPath (x - 1.0f, h * (1.0f + v));
        p.lineTo (x - 1.0f, L);
        // The control at h (1 + v) makes the lowest point land exactly on h: for v = 0.5 and h =
        // 100 the ends are at 50, the control at 150 and the middle at 100. The sides run down to
        // the same 150, keeping the base below the box.
        p.quadraticTo (x + w / 2.0f, h * (1.0f + v), x + w + 1.0f, L);
        p.lineTo (x + w + 1.0f, h * (1.0f + v));
    };
    b[2] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), L = (1.0f - v) * r.getHeight(), B = r.getBottom();
        polyline (p, { { x, B }, { x + w / 2.0f, L }, { x + w, B } });
    };
    b[3] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), h = r.getHeight(), L = (1.0f - v) * h;
        polyline (p, { { x - 1.0f, h }, { x - 1.0f, L }, { x + w / 2.0f, h }, { x + w + 1.0f, L }, { x + w + 1.0f, h } });
    };
    b[4] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), L = (1.0f - v) * r.getHeight(), B = r.getBottom();
        // The vertical edge stands one unit outside the rectangle, as the upright sides of the
        // other builders do.
        polyline (p, { { x, B }, { x + w + 1.0f, L }, { x + w + 1.0f, B } });
    };
    b[5] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), L = (1.0f - v) * r.getHeight(), B = r.getBottom();
        polyline (p, { { x - 1.0f, B }, { x - 1.0f, L }, { x + w, B } });
    };
    b[6] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), L = (1.0f - v) * r.getHeight(), B = r.getBottom();
        p.startNewSubPath (x, B);
        // Each control point is level with its own end, so the curve leaves and arrives flat.
        // Shape 7 runs the same curve the other way.
        p.cubicTo (0.6f * w, B, 0.4f * w, L, x + w + 1.0f, L);
        p.lineTo (x + w + 1.0f, B);
    };
    b[7] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), L = (1.0f - v) * r.getHeight(), B = r.getBottom();
        p.startNewSubPath (x + w, B);
        p.cubicTo (0.4f * w, B, 0.6f * w, L, x - 1.0f, L);
        p.lineTo (x - 1.0f, B);
    };
    b[8] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), h = r.getHeight(), L = (1.0f - v) * h, B = r.getBottom();
        // Built separately because rounding returns a new path; only this shape gets round
        // corners, not what p already holds. At v = 1 and h = 100 the inner points are at 35 and
        // 65, and both sink to the base as v goes to 0.
        P shape;
        polyline (shape, { { x, B }, { 0.35f * w, (1.0f - 0.65f * v) * h }, { 0.65f * w, (1.0f - 0.35f * v) * h },
                           { x + w + 1.0f, L }, { x + w + 1.0f, B } });
        p.addPath (shape.createPathWithRoundedCorners (2.0f));
    };
    b[9] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), h = r.getHeight(), L = (1.0f - v) * h, B = r.getBottom();
        P shape;
        polyline (shape, { { x + w, B }, { 0.65f * w, (1.0f - 0.65f * v) * h }, { 0.35f * w, (1.0f - 0.35f * v) * h },
                           { x - 1.0f, L }, { x - 1.0f, B } });
        p.addPath (shape.createPathWithRoundedCorners (2.0f));
    };
    b[10] = [] (P& p, float v, Rect r)
    {
        // The base is one unit above the rectangle's bottom here and in shape 11, unlike in the
        // other builders.
        const float x = r.getX(), w = r.getWidth(), L = (1.0f - v) * r.getHeight(), E = r.getBottom() - 1.0f;
        polyline (p, { { x - 1.0f, E }, { x + w / 2.0f, E }, { x + w / 2.0f, L }, { x + w + 1.0f, L }, { x + w + 1.0f, E } });
    };
    b[11] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), L = (1.0f - v) * r.getHeight(), E = r.getBottom() - 1.0f;
        polyline (p, { { x - 1.0f, E }, { x - 1.0f, L }, { x + w / 2.0f, L }, { x + w / 2.0f, E }, { x + w + 1.0f, E } });
    };
    b[12] = [] (P& p, float v, Rect r)
    {
        const float x = r.getX(), w = r.getWidth(), L = (1.0f - v) * r.getHeight(), B = r.getBottom();
        polyline (p, { { x - 1.0f, B }, { x - 1.0f, L }, { x + w + 1.0f, L }, { x + w + 1.0f, B } });
    };
    return b;
}
} // namespace

// The ease curve is sampled once into the table, so later lookups interpolate instead of
// evaluating bezierEase.
WaveformIconPaths::WaveformIconPaths()
    : easeTable ([] (float x) { return bezierEase (x, 0.1f, 1.5f, 0.9f, -0.5f); }, 0.0f, 1.0f, 100),
      shapeBuilders (makeShapeBuilders())
{
    const Rect box (0.0f, 0.0f, 100.0f, 100.0f);

    // The positions are a contract: selector looks index this array by caption position, and
    // several ask for ramp 2 directly. Reordering it would change their icons.
    arch (waveIcons[0], box);
    triangle (waveIcons[1], box);
    rampUp (waveIcons[2], box);
    easeCurve (waveIcons[3], box, true);
    zigzag (waveIcons[4], box, true);
    stepUp (waveIcons[5], box);
    threeSteps (waveIcons[6], box);
    fourSteps (waveIcons[7], box);

    // The numbering differs from waveIcons: the rising ramp is 2 there but 4 here.
    arch (shapeIcons[0], box);
    dip (shapeIcons[1], box);
    triangle (shapeIcons[2], box);
    vee (shapeIcons[3], box);
    rampUp (shapeIcons[4], box);
    rampDown (shapeIcons[5], box);
    easeCurve (shapeIcons[6], box, true);
    easeCurve (shapeIcons[7], box, false);
    zigzag (shapeIcons[8], box, true);
    zigzag (shapeIcons[9], box, false);
    stepUp (shapeIcons[10], box);
    stepDown (shapeIcons[11], box);
    flat (shapeIcons[12], box);

    // Must follow the filling of shapeIcons, since it copies the paths. It stops before index 12,
    // the flat one.
    for (int i = 0; i < numShortShapeIcons; ++i)
        shapeIconsShort[(size_t) i] = shapeIcons[(size_t) i];
}

juce::Path WaveformIconPaths::getWaveIcon (int index) const
{
    return juce::isPositiveAndBelow (index, numWaveIcons) ? waveIcons[(size_t) index] : juce::Path();
}
