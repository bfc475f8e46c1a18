#include "gui/look/sliders/KwCLAF_HoriSlider.h"

bool drawSliderLine (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, juce::Slider& slider,
                     juce::Point<float>& thumbCentre, juce::Colour& thumbColour)
{
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    const float h = static_cast<float> (height);
    juce::Path track;
    track.startNewSubPath (static_cast<float> (x), h / 2.0f);
    track.lineTo (static_cast<float> (x + width), h / 2.0f);
    g.setColour (slider.findColour (juce::Slider::rotarySliderOutlineColourId));
    g.strokePath (track, { 0.1f * h, juce::PathStrokeType::curved, juce::PathStrokeType::rounded });

    if (! slider.isEnabled())
        return false;

    const float w = static_cast<float> (slider.getWidth());
    thumbCentre = { juce::jlimit (0.07f * w, 0.93f * w, sliderPos), static_cast<float> (y) + h / 2.0f };

    thumbColour = slider.findColour (juce::Slider::thumbColourId);
    if (slider.isMouseOverOrDragging())
        thumbColour = thumbColour.brighter (0.5f);

    return true;
}

void KwCLAF_HoriSlider::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                          float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    juce::Point<float> centre;
    juce::Colour colour;
    if (! drawSliderLine (g, x, y, width, height, sliderPos, slider, centre, colour))
        return;

    // 0.75 of the height, 0.99 under the mouse.
    const float diameter = 0.3f * static_cast<float> (height) * (slider.isMouseOverOrDragging() ? 3.3f : 2.5f);
    const auto circle = juce::Rectangle<float> (diameter, diameter).withCentre (centre);

    g.setColour (colour);
    g.fillEllipse (circle);
    g.setColour (juce::Colour (0x90292929));
    g.drawEllipse (circle, 1.0f);
}
