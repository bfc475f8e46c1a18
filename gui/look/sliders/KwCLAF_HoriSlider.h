#pragma once

#include "gui/look/KwCLAF_Base.h"

/** A horizontal slider drawn as a thin line with a round thumb, which grows under the mouse. */
class KwCLAF_HoriSlider : public KwCLAF_Base
{
public:
    KwCLAF_HoriSlider() = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_HoriSlider)
};

/** What both line sliders draw before their thumb: the background and the track line. Returns
    false for a disabled slider, which shows no thumb; otherwise gives the thumb's centre (kept
    7 % of the width in from either end) and its colour (brighter under the mouse). */
bool drawSliderLine (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, juce::Slider& slider,
                     juce::Point<float>& thumbCentre, juce::Colour& thumbColour);
