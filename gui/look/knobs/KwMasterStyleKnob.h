#pragma once

#include "gui/look/KnobPathHelper.h"
#include "gui/look/knobs/KnobRingGeometry.h"

/** What sets one master-style knob face apart from another. */
struct MasterKnobStyle
{
    bool fillsBackground;             // the whole slider in its background colour first
    juce::Colour discTop, discBottom; // the inner disc's gradient
    float pointerHeight;              // of the pointer bar, times the track radius
    juce::Colour pointerOutline;
    float labelInset;                 // "-" / "+" box: left and right inset, times the width
    float labelTop, labelBottom;      // and its top and bottom, times the height
};

/** The recipe of the master and macro knob looks: a thin track, up to two modulation rings
    inside it, a dark body with a shaded disc and a pointer, the name below and, in centre-detent
    mode ("iscenter"), a centre marker and "-" / "+" labels; drawn from the slider's own size.
    Paint writes trackPath, so a shared instance is painted on the message thread only. */
class KwMasterStyleKnob : public KwCLAF_Base
{
public:
    explicit KwMasterStyleKnob (const MasterKnobStyle& faceStyle) : style (faceStyle) {}

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

private:
    const MasterKnobStyle& style;
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
    juce::Path trackPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwMasterStyleKnob)
};
