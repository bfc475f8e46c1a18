#pragma once

#include "gui/effects/parts/FX_UnitPanelBase.h"
#include "gui/effects/units/distortion/OdDistModeButton.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>

/** The overdrive and distortion unit: a box of Low, Mid and High band gains on top, the drive
    type beside the Drive knob, then the Gain and Mix knobs. Every control stays shown in all
    three drive types. */
class FX_OdDistPnl : public FX_UnitPanelBase
{
public:
    FX_OdDistPnl (int effectType, FxDataHandler* engineData);
    ~FX_OdDistPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void updatePowerState() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        driveKnob,
        gainKnob,
        mixKnob,
        numKnobs
    };

    enum Band
    {
        lowBand,
        midBand,
        highBand,
        numBands
    };

    /** Lowest: the dark box behind the band gains. */
    juce::DrawablePath frame;
    OdDistModeButton modeSelector;
    std::array<juce::Label, numKnobs> knobLabels;
    std::array<juce::Label, numBands> bandLabels;
    std::array<KwModulatableKnob, numKnobs> knobs;
    std::array<juce::Slider, numBands> bandSliders;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_OdDistPnl)
};
