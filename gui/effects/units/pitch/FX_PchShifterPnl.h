#pragma once

#include "gui/effects/parts/FX_KnobRowsPanelBase.h"

/** The pitch shifter unit: a shift in whole semitones with a fine offset in cents, the grain
    size and the mix, under an empty dark band. */
class FX_PchShifterPnl : public FX_KnobRowsPanelBase
{
public:
    FX_PchShifterPnl (int effectType, FxDataHandler* engineData);
    ~FX_PchShifterPnl() override;

    void resized() override;
    void resetToDefaults() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        tuneKnob,
        fineKnob,
        grainKnob,
        mixKnob
    };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_PchShifterPnl)
};
