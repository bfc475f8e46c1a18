#pragma once

#include "gui/look/KwCLAF_MasterKnob.h"

/** The look of every macro control's knob: the master knob's recipe over the slider's
    background colour, with a lighter disc, a longer pointer and lower "-" / "+" labels. One
    shared instance; paint only on the message thread. */
class KwCLAF_MacroKnob : public KwCLAF_Base
{
public:
    KwCLAF_MacroKnob() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    static const MasterKnobStyle style;

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
    juce::Path trackPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_MacroKnob)
};
