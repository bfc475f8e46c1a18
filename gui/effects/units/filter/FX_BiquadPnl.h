#pragma once

#include "gui/effects/units/filter/BiquadModeButton.h"
#include "gui/effects/units/filter/FX_FilterUnitPanelBase.h"

/** The biquad filter unit: its response display, the seven modes and Cutoff, Q and Gain. Gain
    acts only in the shelf and bell modes ("LO", "BELL", "HI"), so it is enabled exactly in
    those, whatever Power says; the display's handle drives Q or Gain by the same rule. */
class FX_BiquadPnl : public FX_FilterUnitPanelBase
{
public:
    FX_BiquadPnl (int effectType, FxDataHandler* engineData);
    ~FX_BiquadPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        cutoffKnob,
        qKnob,
        gainKnob
    };

    /** The first mode that uses Gain: "LO". */
    static constexpr int firstGainMode = 4;

    BiquadModeButton modeButton;

protected:
    int verticalKnob() const override;

private:
    void updateGainEnablement();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_BiquadPnl)
};
