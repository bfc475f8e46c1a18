#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** The clock of a synced rate: normal, triplet or dotted notes (index 0, 1, 2). */
class ClockTypeButton : public KwModeSelectorBase
{
public:
    ClockTypeButton();

    /** Captions, tooltips, layout and colours, also the start of the effect panels' selector. */
    static Table makeTable();

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClockTypeButton)
};
