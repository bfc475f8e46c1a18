#pragma once

#include "gui/look/knobs/KwCLAF_NormKnob.h"

/** A flat variant of the normal knob look: the same track, rings, centre marker, name, hover
    frame and side labels, over a filled background, with a translucent body, a plain hub and a
    square pointer bar. One shared instance of its own; paint only on the message thread. */
class KwCLAF_FlatKnob : public KwCLAF_NormKnob
{
public:
    KwCLAF_FlatKnob() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;
};
