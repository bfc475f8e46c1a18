#pragma once

#include "gui/effects/parts/FX_KnobColumnPanel.h"

/** The envelope (transient) shaper unit: Attack, Sustain and Mix in a column. */
class FX_EnvShaperPnl : public FX_KnobColumnPanel
{
public:
    FX_EnvShaperPnl (int effectType, FxDataHandler* engineData);

protected:
    std::vector<Cell> layoutCells (int top, int height) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_EnvShaperPnl)
};
