#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** The shaper editor's choice of how points are added and deleted: by double click (index 0)
    or by right click (index 1). A click tells the owner at once; a change of the hidden slider
    from outside turns the matching button on 100 ms later and then tells the owner too. */
class addDelButtonOption : public KwModeSelectorBase
{
public:
    addDelButtonOption();
    ~addDelButtonOption() override;

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (addDelButtonOption)
};
