#pragma once

#include "gui/effects/FX_UnitPanelBase.h"
#include "gui/effects/ModVerbModButton.h"
#include "gui/look/KwCLAF_HoriSlider2.h"
#include "gui/look/KwCLAF_SvgLabel.h"
#include "gui/look/KwModulatableKnob.h"
#include "gui/look/PairOfModKnobs.h"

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

    enum ReverbKnob
    {
        preDelayKnob,
        hiDampKnob,
        gainKnob,
        hpKnob,
        lpKnob,
        mixKnob,
        numReverbKnobs
    };

    enum ModKnob
    {
        modRateKnob,
        modDepthKnob,
        numModKnobs
    };

    // The looks beyond those the unit base holds.
    juce::SharedResourcePointer<KwCLAF_SvgLabel> svgLabelLook;
    juce::SharedResourcePointer<KwCLAF_HoriSlider2> horiSliderLook;

    std::array<juce::Label, numReverbKnobs> reverbLabels;
    std::array<KwModulatableKnob, numReverbKnobs> reverbKnobs;
    juce::Label decayLabel;
    PairOfModKnobs decayModPair;
    juce::Slider decaySlider;
    std::array<juce::Label, numModKnobs> modLabels;
    std::array<KwModulatableKnob, numModKnobs> modKnobs;
    juce::Label modPosLabel, duckLabel;
    std::array<juce::Label, 2> duckLabels;
    std::array<juce::Slider, 2> duckBoxes;
    ModVerbModButton modPosButton;
    /** The three boxes of the top band, and the line between the reverb and modulation parts. */
    juce::DrawablePath headerShape, separator;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ModVerbPnl)
};
