#pragma once

#include "gui/effects/units/dynamics/FX_DynamicsPanelBase.h"
#include "gui/effects/units/dynamics/GateDispPanel.h"

/** The gate (downward expander) unit: Thresh and Ratio at the left, the transfer display with
    its level bar at the right over Attack and Release. */
class FX_GatePnl : public FX_DynamicsPanelBase
{
public:
    FX_GatePnl (int effectType, FxDataHandler* engineData);
    ~FX_GatePnl() override;

    GateDispPanel& display;

protected:
    Columns layoutColumns (juce::Rectangle<int> inner) const override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_GatePnl)
};
