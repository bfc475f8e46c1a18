#pragma once

#include "gui/effects/parts/FxEffectModeSelector.h"

/** The pulse modulation unit's input rectifier: "----" (0), "Half Rect" (1) or "Full Rect" (2),
    grey buttons in a column. A change made elsewhere reaches the buttons 100 ms later; a stored
    value outside the three positions shows the nearest one. */
class RectModeButton : public FxEffectModeSelector
{
public:
    RectModeButton();

    /** Binds the selector to the key (default 0, range 0..2, step 1). */
    void bindToState (juce::ValueTree unitTree, const juce::String& key, StateBinder* binder);

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RectModeButton)
};
