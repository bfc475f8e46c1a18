#pragma once

#include "gui/effects/parts/FxEffectModeSelector.h"

/** The biquad filter's seven modes, "LP" .. "HI" (0..6), drawn as filter-shape icons; the
    panel hears of each change to enable its Gain for the shelf and bell modes (4..6). */
class BiquadModeButton : public FxEffectModeSelector
{
public:
    BiquadModeButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BiquadModeButton)
};
