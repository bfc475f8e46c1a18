#pragma once

#include "gui/look/KnobPathHelper.h"

/** The look of the amount knob inside every modulation slot. Three faces: with no source an
    "add" disc with a plus-shaped hole; with a source a dark disc with the source's short name
    ("modsrc") and an amount ring, from the top for a unipolar source or symmetric about the top
    (bottom for a negative amount) for a bipolar one ("polindex"); while "indicator" is on, a
    bright blink disc instead of everything. Corner brackets frame the slot under the mouse. */
class KwCLAF_ModKnob : public KwCLAF_Base
{
public:
    KwCLAF_ModKnob();

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    /** The add icon in a 1200 x 1200 design box, read once from its stored path stream. */
    const juce::Path& getAddIconPath() const noexcept { return addIconPath; }

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
    juce::Path addIconPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_ModKnob)
};
