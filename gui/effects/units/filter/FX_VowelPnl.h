#pragma once

#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/units/filter/VowelModeButton.h"
#include "gui/look/buttons/KwCLAF_DirButton.h"
#include "gui/look/sliders/KwCLAF_HoriSlider.h"
#include "gui/controls/KwModulatableKnob.h"
#include "gui/controls/PairOfModKnobs.h"

#include <array>

/** The formant unit: in normal mode one Vowel knob picks a vowel; with "Morph" on, three vowel
    selectors and a morph amount with its two slots move between three vowels. Both modes edit
    Smooth, Gain and Mix, and the vowel set ("Men", "Women", "Children"). Each mode keeps its own
    keys; the panel shows the controls of the mode stored in "g0" however it changes. */
class FX_VowelPnl : public FX_UnitPanelBase,
                    public juce::Value::Listener
{
public:
    FX_VowelPnl (int effectType, FxDataHandler* engineData);
    ~FX_VowelPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;
    /** "g0" changed (a click, undo or redo, a load): the controls of its mode show at once. */
    void valueChanged (juce::Value& value) override;

    enum Knob
    {
        smoothKnob,
        gainKnob,
        mixKnob,
        numKnobs
    };

    static constexpr int numSelectors = 3;

    juce::SharedResourcePointer<KwCLAF_DirButton> dirButtonLook;
    juce::SharedResourcePointer<KwCLAF_HoriSlider> horiSliderLook;

    /** Behind the vowel area and the vowel set. */
    juce::DrawablePath background;
    juce::Label vowelLabel;
    KwModulatableKnob vowelKnob;
    std::array<juce::Label, numKnobs> knobLabels;
    std::array<KwModulatableKnob, numKnobs> knobs;
    VowelModeButton vowelModeButton;
    std::array<juce::Slider, numSelectors> vowelSelectors;
    PairOfModKnobs morphSlots;
    juce::Slider morphAmount;
    juce::TextButton morphToggle;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_VowelPnl)
};
