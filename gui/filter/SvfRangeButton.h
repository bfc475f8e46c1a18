#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** The frequency offset range of the state-variable engine: one, two or three octaves, stacked. */
class SvfRangeButton : public KwModeSelectorBase
{
public:
    SvfRangeButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SvfRangeButton)
};
