/*
 * Paints a cell with one of seven curve icons, picked by the number in the caption. The
 * constructor prepares the curves once as thin closed outlines in a 100 x 100 box, with y running
 * downwards. The text pass reads the number, fits the matching outline into the button and strokes
 * its contour.
 */
#include "gui/look/buttons/KwCLAF_ShapeButton.h"

#include "gui/look/buttons/ButtonLook.h"

namespace
{
// Turns a centre line into the closed contour of a 3-unit-wide band, so that a later stroke runs
// along both sides of it.
juce::Path strokedOutline (const juce::Path& curve)
{
    juce::Path outline;
    juce::PathStrokeType (3.0f).createStrokedPath (outline, curve, {}, 1.0f);
    return outline;
}

juce::Path line (float x0, float y0, float x1, float y1)
{
    juce::Path path;
    path.startNewSubPath (x0, y0);
    path.lineTo (x1, y1);
    return path;
}

juce::Path quadratic (float x0, float y0, float cx, float cy, float x1, float y1)
{
    juce::Path path;
    path.startNewSubPath (x0, y0);
    path.quadraticTo (cx, cy, x1, y1);
    return path;
}
} // namespace

KwCLAF_ShapeButton::KwCLAF_ShapeButton()
{
    auto& p = shapeIconPaths;
    // The flat curve is given directly as a band of the same 3 units, centred on y = 50: from 48.5
    // to 51.5.
    p[0].addRectangle (0.0f, 48.5f, 100.0f, 3.0f);
    p[1] = strokedOutline (line (0, 0, 100, 100));
    // The control point sets where the bend lies: (0, 80) makes the curve drop early, (100, 20) in
    // the next one makes it drop late. Shapes 4 to 6 rise from the lower left instead.
    p[2] = strokedOutline (quadratic (0, 0, 0, 80, 100, 100));
    p[3] = strokedOutline (quadratic (0, 0, 100, 20, 100, 100));
    p[4] = strokedOutline (line (0, 100, 100, 0));
    p[5] = strokedOutline (quadratic (0, 100, 100, 80, 100, 0));
    p[6] = strokedOutline (quadratic (0, 100, 0, 20, 100, 0));
}

void KwCLAF_ShapeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    ButtonLook::drawCell (g, button, KnobLook::readColour (button, "outlinecolor", "ff000000"),
                          shouldDrawButtonAsHighlighted);
}

void KwCLAF_ShapeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    // The margin follows the caption's value before it is limited to a shape number: shape 0
    // itself gets the wider one.
    const int value = button.getButtonText().getIntValue();
    // Keeps the index within the seven paths: "9" gives shape 6 and "-3" shape 0. A caption that
    // doesn't start with a number reads as 0.
    const auto shape = static_cast<size_t> (juce::jlimit (0, 6, value));

    const float w = static_cast<float> (button.getWidth());
    const float h = static_cast<float> (button.getHeight());
    const float f = value == 0 ? 0.35f : 0.15f;
    // The side margins scale with the height: at 100 x 40, shape 0 has 14 pixels each side and a
    // box 72 wide, the others 6 and 88. The box is 28 high in both cases, which gives a stroke of
    // 28 * 0.07 = 1.96.
    const juce::Rectangle<float> box (h * f, 0.15f * h, juce::jmax (w - 2.0f * h * f, 0.0f), juce::jmax (0.7f * h, 0.0f));

    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    g.strokePath (KnobLook::fittedCopy (shapeIconPaths[shape], box, true),
                  juce::PathStrokeType (juce::jlimit (1.0f, 10.0f, box.getHeight() * 0.07f)));
}
