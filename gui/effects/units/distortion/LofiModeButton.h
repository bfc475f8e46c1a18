#pragma once

#include "gui/effects/parts/FxEffectModeSelector.h"

/** The lo-fi unit's mode, in a column: "1", "2" or "3" (0..2), without tooltips. */
class LofiModeButton : public FxEffectModeSelector
{
public:
    LofiModeButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LofiModeButton)
};
