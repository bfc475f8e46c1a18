#pragma once

#include "gui/effects/parts/FxEffectModeSelector.h"

/** The clipper's curve, in a column: "1" hard, "2" soft, "3" cubic, "4" sine (0..3); its
    panel redraws the clip curve when told of a change. */
class ClipperModeButton : public FxEffectModeSelector
{
public:
    ClipperModeButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipperModeButton)
};
