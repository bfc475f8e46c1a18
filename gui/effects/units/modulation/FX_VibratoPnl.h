#pragma once

#include "gui/effects/parts/FX_KnobRowsPanelBase.h"

/** The vibrato unit: Rate and Depth over Stereo and a bipolar Gain in two columns, with the HP
    and LP boxes in the band above them. */
class FX_VibratoPnl : public FX_KnobRowsPanelBase
{
public:
    FX_VibratoPnl (int effectType, FxDataHandler* engineData);
    ~FX_VibratoPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        rateKnob,
        depthKnob,
        stereoKnob,
        gainKnob
    };

    juce::Label hpLabel, lpLabel;
    juce::Slider hpBox, lpBox;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_VibratoPnl)
};
