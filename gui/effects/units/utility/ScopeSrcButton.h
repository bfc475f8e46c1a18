#pragma once

#include "gui/effects/parts/FxEffectModeSelector.h"

/** The scope's source channel: "L" or "R" (0..1), in a row. */
class ScopeSrcButton : public FxEffectModeSelector
{
public:
    ScopeSrcButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScopeSrcButton)
};
