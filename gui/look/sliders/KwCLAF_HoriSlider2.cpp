#include "gui/look/sliders/KwCLAF_HoriSlider2.h"

#include "gui/look/sliders/KwCLAF_HoriSlider.h"

void KwCLAF_HoriSlider2::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                           float, float, juce::Slider::SliderStyle, juce::Slider& slider)
{
    juce::Point<float> centre;
    juce::Colour colour;
    if (! drawSliderLine (g, x, y, width, height, sliderPos, slider, centre, colour))
        return;

    // 60 % of the slider's height, all of it under the mouse.
    const float hc = static_cast<float> (slider.getHeight());
    const int barHeight = static_cast<int> (hc * (slider.isMouseOverOrDragging() ? 1.0f : 0.6f));

    g.setColour (colour);
    g.fillRect (juce::Rectangle<float> (0.3f * static_cast<float> (height), static_cast<float> (barHeight)).withCentre (centre));
}
