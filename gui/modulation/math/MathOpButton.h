#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** The operator between two math sources: sum, difference or product (index 0, 1, 2). */
class MathOpButton : public KwModeSelectorBase
{
public:
    MathOpButton();

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MathOpButton)
};
