#pragma once

#include "gui/effects/parts/FxEffectModeSelector.h"

/** The tremolo-pan unit's waveform: "Sin" (0), "Tri" (1), "ExpLog" (2) or "Down" (3), drawn as
    their icons on grey buttons in a two-by-two grid. A change made elsewhere reaches the buttons
    100 ms later; a stored value outside the four positions shows the nearest one. */
class TrePanWaveButton : public FxEffectModeSelector
{
public:
    TrePanWaveButton();

    /** Sin and Tri on top, ExpLog and Down below; the right column and the bottom row take
        the odd pixel. */
    void resized() override;

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrePanWaveButton)
};
