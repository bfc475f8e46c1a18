#include "gui/look/sliders/KwCLAF_RangeSlider.h"

void KwCLAF_RangeSlider::drawLinearSlider (juce::Graphics& g, int, int, int, int height, float, float minSliderPos,
                                           float maxSliderPos, juce::Slider::SliderStyle, juce::Slider& slider)
{
    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    g.fillAll (background);

    if (height <= 3)
        return;

    const float h = static_cast<float> (height);
    const float d = static_cast<float> (getSliderThumbRadius (slider));
    const float lo = minSliderPos - d;
    const float hi = maxSliderPos - d;
    const float span = maxSliderPos - minSliderPos + 2.0f * d;

    if (span > 2.0f && slider.isEnabled())
    {
        const juce::Rectangle<float> range (lo, 0.0f, span, h);
        g.setColour (slider.findColour (juce::Slider::thumbColourId).withAlpha (static_cast<juce::uint8> (slider.isMouseOverOrDragging() ? 255 : 153)));
        g.fillRoundedRectangle (range, 2.0f);
        g.setColour (background);
        g.drawRoundedRectangle (range, 2.0f, 1.0f);
    }

    // Grips in both thumb boxes, and the thumbs' inner edges.
    g.setColour (background);
    const float gripWidth = juce::jmax (2.0f * d - 0.66f * h, 0.0f);
    const float gripHeight = juce::jmax (0.34f * h, 0.0f);
    g.fillRect (lo + 0.33f * h, 0.33f * h, gripWidth, gripHeight);
    g.fillRect (hi + 0.33f * h, 0.33f * h, gripWidth, gripHeight);

    const float edge = juce::jmin (2.0f * d, 1.0f);
    g.fillRect (lo + 2.0f * d - edge, 0.0f, edge, h);
    g.fillRect (hi, 0.0f, edge, h);
}
