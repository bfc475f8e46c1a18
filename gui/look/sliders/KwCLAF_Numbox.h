#pragma once

#include "gui/look/KwCLAF_Base.h"

/** A rotary slider drawn as a flat number box: the value's text over a thin bar that shows its
    place in the range, from the left or, with "biflag", from the middle. "outline" 1 frames the
    box; "fontsize" sizes the text (0.75 of the box by default). */
class KwCLAF_Numbox : public KwCLAF_Base
{
public:
    KwCLAF_Numbox() = default;

    /** The bar's inset from the box edge: 7 % of the box height, between 1 and 8 pixels. */
    static float barInset (int height);

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_Numbox)
};
