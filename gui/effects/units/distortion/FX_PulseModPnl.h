#pragma once

#include "gui/effects/parts/FX_KnobRowsPanelBase.h"
#include "gui/effects/units/distortion/RectModeButton.h"

/** The pulse modulation unit: the input rectifier choice and the PW and Train knobs over Amp,
    a bipolar Gain and Mix, with the HP and LP boxes in the band above them, laid out as the
    chorus panels are. */
class FX_PulseModPnl : public FX_KnobRowsPanelBase
{
public:
    FX_PulseModPnl (int effectType, FxDataHandler* engineData);
    ~FX_PulseModPnl() override;

    void resized() override;
    /** Every key but the rectifier "i0": the chosen rectifier survives an initialisation. */
    void resetToDefaults() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        pulseWidthKnob,
        trainKnob,
        ampKnob,
        gainKnob,
        mixKnob
    };

    RectModeButton rectButton;
    juce::Label hpLabel, lpLabel;
    juce::Slider hpBox, lpBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_PulseModPnl)
};
