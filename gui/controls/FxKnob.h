#pragma once

#include "gui/look/KwCLAF_Base.h"
#include "gui/controls/KwSlider.h"

/** The rotary slider inside every modulatable knob: it snaps to a centre value within a band
    when the knob is in centre mode, and drags only with the left button while enabled. */
class FxKnob : public KwSlider
{
public:
    FxKnob() = default;

    void mouseDrag (const juce::MouseEvent& e) override;

    /** An attempted value in [snapLow, snapHigh) becomes centreValue while snapping is on. */
    double snapValue (double attemptedValue, DragMode dragMode) override;

    juce::SharedResourcePointer<KwCLAF_Base> baseLook;
    bool centreSnapEnabled = false;
    double centreValue = 0.5;

    /** The host parameter this knob is attached to; empty for a knob bound to a tree property. */
    juce::String parameterId;

    double snapLow = 0.49;
    double snapHigh = 0.51;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxKnob)
};
