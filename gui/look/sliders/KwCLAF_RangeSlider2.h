#pragma once

#include "gui/look/KwCLAF_Base.h"

/** A two-value horizontal slider drawn as a thin track, the range as a thicker line and two
    triangular pointers below and above it. */
class KwCLAF_RangeSlider2 : public KwCLAF_Base
{
public:
    KwCLAF_RangeSlider2() = default;

    void drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                           float maxSliderPos, juce::Slider::SliderStyle style, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_RangeSlider2)
};
