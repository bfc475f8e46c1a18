#pragma once

#include "gui/effects/parts/FX_ChorusPanelBase.h"

/** The three-voice chorus unit: the depths of the left, center and right voices, rate, stereo
    width and mix, and the HP and LP boxes. */
class FX_TriChorusPnl : public FX_ChorusPanelBase
{
public:
    FX_TriChorusPnl (int effectType, FxDataHandler* engineData);
    ~FX_TriChorusPnl() override;

    void resetToDefaults() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        leftKnob,
        centerKnob,
        rightKnob,
        rateKnob,
        stereoKnob,
        mixKnob
    };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_TriChorusPnl)
};
