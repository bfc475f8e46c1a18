#pragma once

#include "gui/look/KwCLAF_Base.h"

/** A rotary slider drawn as a box filled from the left by its value (0..1). */
class KwCLAF_BarSlider : public KwCLAF_Base
{
public:
    KwCLAF_BarSlider() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_BarSlider)
};
