#pragma once

#include "gui/look/KwCLAF_NormKnob.h"

/** A flat variant of the normal knob look: the same track, rings, centre marker, name, hover
    frame and side labels, over a filled background, with a translucent body, a plain hub and a
    square pointer bar. One shared instance; paint only on the message thread. */
class KwCLAF_FlatKnob : public KwCLAF_Base
{
public:
    KwCLAF_FlatKnob() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
    juce::Path trackPath, bodyPath, hubPath, pointerPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_FlatKnob)
};
