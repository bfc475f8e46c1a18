#pragma once

#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/units/reverb/FxReverbControls.h"

/** The reverb unit: PreDelay, HiDamp, Gain, HP, LP and Mix knobs, the Decay slider with its
    own modulation pair, and the ducking boxes. */
class FX_ReverbPnl : public FX_UnitPanelBase,
                     public juce::Value::Listener
{
public:
    FX_ReverbPnl (int effectType, FxDataHandler* engineData);
    ~FX_ReverbPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    /** Lays the effect rack out again; the panel listens to no value of its own. */
    void valueChanged (juce::Value& value) override;

    /** The Decay and Duck boxes, behind every control. */
    juce::DrawablePath boxBackground;
    FxReverbControls reverb;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ReverbPnl)
};
