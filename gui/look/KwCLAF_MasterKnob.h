#pragma once

#include "gui/look/KnobPathHelper.h"
#include "gui/look/KnobRingGeometry.h"

/** What sets the macro knob's face apart from the master knob's; both looks draw the same recipe. */
struct MasterKnobStyle
{
    bool fillsBackground;            // the whole slider in its background colour first
    juce::Colour discTop, discBottom; // the inner disc's gradient
    float pointerHeight;             // of the pointer bar, times the track radius
    juce::Colour pointerOutline;
    float labelInset;                // "-" / "+" box: left and right inset, times the width
    float labelTop, labelBottom;     // and its top and bottom, times the height
};

/** The rotary look of the master section's "In" and "Out" knobs: a thin track, up to two
    modulation rings inside it, a dark body with a shaded disc and a pointer, the name below and,
    in centre-detent mode ("iscenter"), a centre marker and "-" / "+" labels. One shared
    instance; paint writes trackPath, so paint only on the message thread. */
class KwCLAF_MasterKnob : public KwCLAF_Base
{
public:
    KwCLAF_MasterKnob() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

    static const MasterKnobStyle style;

private:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
    juce::Path trackPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_MasterKnob)
};

/** The recipe of the master and macro knob looks, drawn from the slider's own size. */
void drawMasterStyleKnob (juce::Graphics& g, int width, float sliderPos, float rotaryStartAngle,
                          float rotaryEndAngle, juce::Slider& slider, juce::Path& trackPath,
                          const KnobPathHelper& paths, const MasterKnobStyle& style);
