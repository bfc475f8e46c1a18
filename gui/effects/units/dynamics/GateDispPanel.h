#pragma once

#include "gui/effects/units/dynamics/DynamicsDispPanel.h"

class FxDataHandler;

/** The gate's transfer display: the 1:1 line from the top-right corner down to the threshold
    point, then the ratio's steeper slope to the bottom edge (vertical, a hard gate, above a
    ratio of 9.9); the dot at the output level (-60 .. 0 dB up) where the curve gives it; the
    bar is a level meter rising from the bottom. */
class GateDispPanel : public DynamicsDispPanel
{
public:
    /** fxData gives the gate record (none: nothing to poll). */
    GateDispPanel (FX_UnitPanelBase* owner, FxDataHandler* fxData);

protected:
    juce::Path buildCurve (float a, float b, juce::Point<float> thresholdPoint) override;
    float nextLevel (float largest, float previous) const override;
    float levelFraction (float db) const override;
    juce::Point<float> dotCentre (float f) const override;
    juce::Rectangle<float> barArea (float f) const override;
};
