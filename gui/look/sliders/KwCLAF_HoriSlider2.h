#pragma once

#include "gui/look/KwCLAF_Base.h"

/** A horizontal slider drawn as a thin line with a bar thumb, which grows under the mouse. */
class KwCLAF_HoriSlider2 : public KwCLAF_Base
{
public:
    KwCLAF_HoriSlider2() = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_HoriSlider2)
};
