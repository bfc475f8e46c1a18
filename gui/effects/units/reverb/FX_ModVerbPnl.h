#pragma once

#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/units/reverb/FxReverbControls.h"
#include "gui/effects/units/reverb/ModVerbModButton.h"

#include <array>

/** The modulated reverb unit: six reverb knobs, the Decay slider with its own modulation pair,
    the ducking boxes, where the modulation applies (input or tail) and the modulation's rate
    and depth. */
class FX_ModVerbPnl : public FX_UnitPanelBase,
                      public juce::Value::Listener
{
public:
    FX_ModVerbPnl (int effectType, FxDataHandler* engineData);
    ~FX_ModVerbPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    /** Lays the effect rack out again; the panel listens to no value of its own. */
    void valueChanged (juce::Value& value) override;

    enum ModKnob
    {
        modRateKnob,
        modDepthKnob,
        numModKnobs
    };

    /** The three boxes of the top band, and the line between the reverb and modulation parts. */
    juce::DrawablePath headerShape, separator;
    FxReverbControls reverb;
    std::array<juce::Label, numModKnobs> modLabels;
    std::array<KwModulatableKnob, numModKnobs> modKnobs;
    juce::Label modPosLabel;
    ModVerbModButton modPosButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ModVerbPnl)
};
