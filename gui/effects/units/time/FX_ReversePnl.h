#pragma once

#include "gui/effects/units/time/FX_RepeatPnl.h"

/** The reverse unit: the repeat unit's controls, its trigger recording the input and playing
    it back reversed. */
class FX_ReversePnl : public FX_RepeatPnl
{
public:
    FX_ReversePnl (int effectType, FxDataHandler* engineData);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ReversePnl)
};
