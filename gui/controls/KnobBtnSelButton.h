#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** Whether a macro control is a knob or a button (index 0, 1). Its owner hears of a click at once and of every change of the value 10 ms after the buttons followed it. */
class KnobBtnSelButton : public KwModeSelectorBase
{
public:
    KnobBtnSelButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobBtnSelButton)
};
