#pragma once

#include "gui/effects/parts/FX_KnobColumnPanel.h"

/** The limiter unit: Threshold, InGain and Release in a column. */
class FX_LimiterPnl : public FX_KnobColumnPanel
{
public:
    FX_LimiterPnl (int effectType, FxDataHandler* engineData);

protected:
    std::vector<Cell> layoutCells (int top, int height) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_LimiterPnl)
};
