#include "gui/look/sliders/KwCLAF_RangeSlider2.h"

void KwCLAF_RangeSlider2::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float,
                                            float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle,
                                            juce::Slider& slider)
{
    const float fx = static_cast<float> (x), fy = static_cast<float> (y);
    const float w = static_cast<float> (width), h = static_cast<float> (height);
    const float trackWidth = juce::jmin (0.25f * h, 6.0f);
    const juce::PathStrokeType::JointStyle curved = juce::PathStrokeType::curved;
    const juce::PathStrokeType::EndCapStyle rounded = juce::PathStrokeType::rounded;

    // Thinner than the range line, so the range stands out.
    juce::Path track;
    track.startNewSubPath (fx, fy + h / 2.0f);
    track.lineTo (fx + w, fy + h / 2.0f);
    g.setColour (slider.findColour (juce::Slider::backgroundColourId));
    g.strokePath (track, { juce::jlimit (1.0f, juce::jmax (1.0f, trackWidth), 0.075f * h), curved, rounded });

    if (! slider.isEnabled())
        return;

    juce::Path range;
    range.startNewSubPath (minSliderPos, h / 2.0f);
    range.lineTo (maxSliderPos, h / 2.0f);
    g.setColour (slider.findColour (juce::Slider::trackColourId));
    g.strokePath (range, { trackWidth, curved, rounded });

    const float size = 2.0f * trackWidth;
    const float sr = juce::jmin (trackWidth, (slider.isHorizontal() ? h : w) * 0.4f);
    const auto colour = slider.findColour (juce::Slider::thumbColourId);
    drawPointer (g, minSliderPos - sr, juce::jmax (0.0f, fy + h / 2.0f - size), size, colour, 2);
    drawPointer (g, maxSliderPos - trackWidth, juce::jmin (fy + h - size, fy + h / 2.0f), size, colour, 4);
}
