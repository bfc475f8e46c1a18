#include "gui/look/sliders/KwCLAF_MSlider.h"

#include "gui/look/KnobPathHelper.h"

namespace
{
using Box = juce::Rectangle<float>;

const juce::PathStrokeType outlineStroke (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::butt);

// The path's bounds are mapped exactly onto the box, proportions not kept.
void outline (juce::Graphics& g, const juce::Path& path, Box box)
{
    g.strokePath (KnobLook::fittedCopy (path, box, false), outlineStroke);
}

void fill (juce::Graphics& g, const juce::Path& path, Box box)
{
    g.fillPath (KnobLook::fittedCopy (path, box, false));
}
} // namespace

KwCLAF_MSlider::KwCLAF_MSlider()
{
    auto& p = shapePaths;
    p[0].addRectangle (0.0f, 0.0f, 100.0f, 1000.0f);

    const auto fallStart = [] (juce::Path& path)
    {
        path.startNewSubPath (100.0f, 1000.0f);
        path.lineTo (0.0f, 1000.0f);
        path.lineTo (0.0f, 0.0f);
    };
    const auto riseStart = [] (juce::Path& path)
    {
        path.startNewSubPath (100.0f, 0.0f);
        path.lineTo (100.0f, 1000.0f);
        path.lineTo (0.0f, 1000.0f);
    };

    fallStart (p[1]);
    p[1].lineTo (100.0f, 1000.0f);
    fallStart (p[2]);
    p[2].quadraticTo (0.0f, 800.0f, 100.0f, 1000.0f);
    fallStart (p[3]);
    p[3].quadraticTo (100.0f, 200.0f, 100.0f, 1000.0f);

    riseStart (p[4]);
    p[4].lineTo (100.0f, 0.0f);
    riseStart (p[5]);
    p[5].quadraticTo (100.0f, 800.0f, 100.0f, 0.0f);
    riseStart (p[6]);
    p[6].quadraticTo (0.0f, 200.0f, 100.0f, 0.0f);
}

void KwCLAF_MSlider::drawLinearSlider (juce::Graphics& g, int, int y, int width, int height, float sliderPos,
                                       float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const double gate = KnobLook::readDouble (slider, "gate", 1.0);
    const double output = KnobLook::readDouble (slider, "output", 1.0);
    const bool bipolar = KnobLook::readInt (slider, "biflag", 0) == 1;
    const double tied = KnobLook::readDouble (slider, "numconnect", 0.0);
    const int shape = KnobLook::readInt (slider, "shape", 0);

    const float wc = static_cast<float> (slider.getWidth()), hc = static_cast<float> (slider.getHeight());

    // "bgcolor" shows only as a hairline border around the dark cell.
    g.fillAll (KnobLook::readColour (slider, "bgcolor", "ff000000"));
    g.setColour (juce::Colour (0xff1d1d1d));
    g.fillRect (0.5f, 0.5f, juce::jmax (wc - 1.0f, 0.0f), juce::jmax (hc - 1.0f, 0.0f));

    // A shape the table does not hold has no bar: the cell and its border only.
    if (! juce::isPositiveAndBelow (shape, numShapes))
        return;

    auto colour = slider.findColour (juce::Slider::thumbColourId);
    if (! slider.isEnabled())
        colour = colour.darker (2.5f);
    g.setColour (colour.withAlpha (static_cast<juce::uint8> (204)));

    // Tied steps keep more of their width when the gate is short.
    const float w = static_cast<float> (width);
    const float t = tied > 0.0 ? 0.5f / static_cast<float> (tied + 1.0) : 0.5f;
    const float trim = juce::jmin (w, w * t);
    const float shapeWidth = juce::jmax (w - trim + trim * static_cast<float> (gate), 0.0f);
    const float out = static_cast<float> (output);

    const auto& path = shapePaths[static_cast<size_t> (shape)];

    if (! bipolar)
    {
        const float o = static_cast<float> (y + height) - sliderPos;
        outline (g, path, { 0.0f, sliderPos, shapeWidth, o });
        if (out > 0.0f && o > 0.0f)
        {
            const float r = juce::jmin (o, (1.0f - out) * o);
            fill (g, path, { 0.0f, sliderPos + r, shapeWidth, o - r });
        }
        return;
    }

    const double v = slider.getValue();
    const float mid = hc / 2.0f;

    if (v > 0.5)
    {
        const float top = juce::jmin (mid, sliderPos);
        const float hb = juce::jmax (mid - sliderPos, 0.0f);
        outline (g, path, { 0.0f, top, shapeWidth, hb });
        if (hb > 0.0f)
        {
            const float r = juce::jmin (hb, (1.0f - out) * hb);
            fill (g, path, { 0.0f, top + r, shapeWidth, hb - r });
        }
    }
    else if (v < 0.5)
    {
        // Below the middle the shape hangs upside down.
        auto mirrored = path;
        const auto b = path.getBounds();
        mirrored.applyTransform (juce::AffineTransform (1.0f, 0.0f, 0.0f, 0.0f, -1.0f, b.getBottom() - b.getY()));

        const float hb = juce::jmax (static_cast<float> (0.5 - v) * hc, 0.0f);
        outline (g, mirrored, { 0.0f, mid, shapeWidth, hb });
        if (hb > 0.0f)
        {
            const float r = juce::jmin (hb, (1.0f - out) * hb);
            fill (g, mirrored, { 0.0f, mid, shapeWidth, hb - r });
        }
    }
    else
    {
        g.fillRect (0.0f, mid - 0.25f, shapeWidth, 0.5f);
    }
}
