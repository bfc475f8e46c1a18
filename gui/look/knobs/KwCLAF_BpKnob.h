#pragma once

#include "gui/look/KnobPathHelper.h"
#include "gui/look/knobs/KnobRingGeometry.h"

/** The look of the band-pass frequency knobs: a 1.5 px track with up to two modulation rings, a
    small light pointer block inside the track, the name in the track's open bottom and the
    current value as text inside the dial. One shared instance; paint on the message thread. */
class KwCLAF_BpKnob : public KwCLAF_Base
{
public:
    KwCLAF_BpKnob() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** The box of the value text for a slider of this size, in whole pixels. */
    static juce::Rectangle<int> valueTextBox (int width, int height);

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_BpKnob)
};
