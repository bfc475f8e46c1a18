#include "gui/controls/FxKnob.h"

void FxKnob::mouseDrag (const juce::MouseEvent& e)
{
    // The right button belongs to menus; a disabled knob does not move.
    if (e.mods.isRightButtonDown() || ! isEnabled())
        return;

    juce::Slider::mouseDrag (e);
}

double FxKnob::snapValue (double attemptedValue, DragMode)
{
    if (centreSnapEnabled && attemptedValue >= snapLow && attemptedValue < snapHigh)
        return centreValue;

    return attemptedValue;
}
