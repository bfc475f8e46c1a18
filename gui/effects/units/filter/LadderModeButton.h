#pragma once

#include "gui/effects/parts/FxEffectModeSelector.h"

/** The ladder filter's mode: "LP", "BP" or "HP" (0..2), drawn as filter-shape icons. */
class LadderModeButton : public FxEffectModeSelector
{
public:
    LadderModeButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LadderModeButton)
};
