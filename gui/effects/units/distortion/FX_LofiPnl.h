#pragma once

#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/units/distortion/LofiDispPanel.h"
#include "gui/effects/units/distortion/LofiModeButton.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

/** The lo-fi unit: the mode selector and the wave display on top, the HP and LP cutoff boxes
    under them and the SR, Bit, Quality and Mix knobs at the bottom. The mode changes nothing
    on the panel. */
class FX_LofiPnl : public FX_UnitPanelBase
{
public:
    FX_LofiPnl (int effectType, FxDataHandler* engineData);
    ~FX_LofiPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        sampleRateKnob,
        bitKnob,
        qualityKnob,
        mixKnob,
        numKnobs
    };

    enum Cutoff
    {
        highPassBox,
        lowPassBox,
        numCutoffs
    };

    /** Lowest: the dark boxes behind the display and the cutoff row. */
    juce::DrawablePath frame;
    LofiDispPanel display;
    LofiModeButton modeSelector;
    std::array<juce::Label, numKnobs> knobLabels;
    std::array<juce::Label, numCutoffs> cutoffLabels;
    std::array<KwModulatableKnob, numKnobs> knobs;
    std::array<juce::Slider, numCutoffs> cutoffBoxes;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_LofiPnl)
};
