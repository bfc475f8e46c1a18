#pragma once

#include "gui/effects/parts/FxEffectModeSelector.h"

/** The formant unit's vowel character: "Men", "Women" or "Children" (0..2), joined in a row. */
class VowelModeButton : public FxEffectModeSelector
{
public:
    VowelModeButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VowelModeButton)
};
