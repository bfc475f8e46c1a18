#pragma once

#include "gui/effects/units/dynamics/DynamicsDispPanel.h"

class FxDataHandler;

/** The compressor's transfer display: the 1:1 line from the bottom-left corner up to the
    threshold point, then the ratio's flatter slope to the right edge; the dot placed by the
    input level (-60 .. +6 dB across) on the curve, falling slowly; the bar hangs from the top
    by the reduction figure. */
class CompDispPanel : public DynamicsDispPanel
{
public:
    /** fxData gives the compressor record (none: nothing to poll). */
    CompDispPanel (FX_UnitPanelBase* owner, FxDataHandler* fxData);

protected:
    juce::Path buildCurve (float a, float b, juce::Point<float> thresholdPoint) override;
    float nextLevel (float largest, float previous) const override;
    float levelFraction (float db) const override;
    juce::Point<float> dotCentre (float f) const override;
    juce::Rectangle<float> barArea (float f) const override;
};
