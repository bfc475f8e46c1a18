#pragma once

#include "gui/effects/parts/FxEffectModeSelector.h"

/** The drive type of the overdrive and distortion unit, in a column: "OverDrive",
    "Distortion" or "Saturation" (0..2). */
class OdDistModeButton : public FxEffectModeSelector
{
public:
    OdDistModeButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OdDistModeButton)
};
