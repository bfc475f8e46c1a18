#pragma once

#include "gui/effects/units/delay/FX_DelayPanelBase.h"

/** The simple delay unit: the shared delay controls and nothing else. */
class FX_SmpDLPnl : public FX_DelayPanelBase
{
public:
    FX_SmpDLPnl (int effectType, FxDataHandler* engineData);
    ~FX_SmpDLPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_SmpDLPnl)
};
