#pragma once

#include "gui/effects/units/delay/FX_DelayPanelBase.h"

/** The multi-tap delay unit: the shared delay controls in the multi-tap arrangement, with the
    tap spread ("Time Sprd") in the base's extra column. */
class FX_MTapDLPnl : public FX_DelayPanelBase
{
public:
    FX_MTapDLPnl (int effectType, FxDataHandler* engineData);
    ~FX_MTapDLPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_MTapDLPnl)
};
