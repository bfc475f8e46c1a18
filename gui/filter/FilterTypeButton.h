#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** The filter type: state variable, three band-pass, and four types without an editor page, whose
    buttons are disabled but still turn on when the host or a loaded state selects them. A row in
    the filter section, a column in the main-filter effect unit. The owner hears of a click at once
    and again after the value has been followed. */
class FilterTypeButton : public KwModeSelectorBase
{
public:
    explicit FilterTypeButton (bool isVertical);

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterTypeButton)
};
