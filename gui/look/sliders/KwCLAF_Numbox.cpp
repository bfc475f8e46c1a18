#include "gui/look/sliders/KwCLAF_Numbox.h"

#include "gui/look/KnobPathHelper.h"

namespace
{
const juce::PathStrokeType frameStroke (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

void strokeBox (juce::Graphics& g, juce::Rectangle<float> box, juce::Colour colour)
{
    juce::Path frame;
    frame.addRectangle (box);
    g.setColour (colour);
    g.strokePath (frame, frameStroke);
}
} // namespace

float KwCLAF_Numbox::barInset (int height)
{
    const float k = juce::jmin (0.07f * static_cast<float> (height - 1), 8.0f);
    return k < 1.0f ? 1.0f : k;
}

void KwCLAF_Numbox::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    const int wc = slider.getWidth(), hc = slider.getHeight();
    const float w = static_cast<float> (wc), h = static_cast<float> (hc);
    const juce::Rectangle<float> box (0.5f, 0.5f, w - 1.0f, h - 1.0f);

    g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId));
    g.fillRect (box);

    if (KnobLook::readInt (slider, "outline", 0) == 1)
        strokeBox (g, box, slider.findColour (juce::Slider::textBoxOutlineColourId));

    if (! slider.isEnabled())
        return;

    // The bar lies behind the text: drawn over it, an opaque bar hid the digits it covered
    // ("0.31 Hz" read as "31 Hz").
    const double range = slider.getMaximum() - slider.getMinimum();
    const float p = range > 0.0 ? static_cast<float> (juce::jlimit (0.0, 1.0, (slider.getValue() - slider.getMinimum()) / range))
                                : 0.0f;
    const float k = barInset (hc);
    const float innerW = juce::jmax (w - 1.0f - 2.0f * k, 0.0f);
    const float innerH = juce::jmax (h - 1.0f - 2.0f * k, 0.0f);
    const float top = k + 0.5f;

    juce::Rectangle<float> bar, marker;
    if (KnobLook::readDouble (slider, "biflag", 0.0) > 0.0)
    {
        const float mid = (w - 1.0f) * 0.5f + 0.5f;
        if (p > 0.5f)
        {
            const float bw = (p - 0.5f) * innerW;
            bar = { mid, top, bw, innerH };
            marker = bar.withLeft (bar.getRight() - juce::jmin (bw, 1.0f));
        }
        else if (p < 0.5f)
        {
            const float bw = (0.5f - p) * innerW;
            bar = { mid - bw, top, bw, innerH };
            marker = bar.withWidth (juce::jmin (bw, 1.0f));
        }
    }
    else
    {
        const float bw = innerW * p;
        bar = { k + 0.5f, top, bw, innerH };
        marker = bar.withLeft (bar.getRight() - juce::jmin (bw, 1.0f));
    }

    if (! bar.isEmpty())
    {
        const auto colour = slider.findColour (juce::Slider::thumbColourId);
        g.setColour (colour);
        g.fillRect (bar);
        g.setColour (colour.withAlpha (static_cast<juce::uint8> (76)));
        g.drawRect (marker, 1.0f);
    }

    drawFittedText (g, slider.getTextFromValue (slider.getValue()), "Medium",
                    { 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) },
                    static_cast<float> (KnobLook::readDouble (slider, "fontsize", 0.75)),
                    slider.findColour (juce::Slider::textBoxTextColourId), juce::Justification::centred);

    if (slider.isMouseOverOrDragging())
        strokeBox (g, box, juce::Colour (0xffa0a0a0));
}
