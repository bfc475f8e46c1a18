#include "gui/look/sliders/KwCLAF_BarSlider.h"

void KwCLAF_BarSlider::drawRotarySlider (juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    const float bw = static_cast<float> (juce::jmax (slider.getWidth() - 1, 0));
    const float bh = static_cast<float> (juce::jmax (slider.getHeight() - 1, 0));
    const juce::Rectangle<float> box (0.5f, 0.5f, bw, bh);
    const auto boxColour = slider.findColour (juce::Slider::textBoxBackgroundColourId);

    g.setColour (slider.isEnabled() ? boxColour : boxColour.withAlpha (static_cast<juce::uint8> (102)));
    g.fillRect (box);

    if (! slider.isEnabled())
        return;

    // The value itself, not its proportion of the range: the math unit's slots run 0..1.
    const float v = static_cast<float> (slider.getValue());
    auto bar = slider.findColour (juce::Slider::trackColourId);
    if (slider.isMouseOverOrDragging())
        bar = bar.brighter (0.2f);
    g.setColour (bar);
    g.fillRect (box.withWidth (juce::jmax (bw * v, 0.0f)));

    g.setColour (boxColour);
    g.drawRect (box, 0.7f);
}
