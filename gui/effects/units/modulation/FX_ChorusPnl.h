#pragma once

#include "gui/effects/units/modulation/ChorusWaveButton.h"
#include "gui/effects/parts/FX_ChorusPanelBase.h"

/** The chorus unit: rate, delay, depth, feedback with its "inv" toggle, stereo width and mix,
    the HP and LP boxes, and the modulation waveform. */
class FX_ChorusPnl : public FX_ChorusPanelBase
{
public:
    FX_ChorusPnl (int effectType, FxDataHandler* engineData);
    ~FX_ChorusPnl() override;

    /** The shared layout, then the "inv" toggle at the right of the FB caption. */
    void resized() override;
    /** Every key but the waveform "i0": a chosen waveform survives an initialisation. */
    void resetToDefaults() override;
    void attachToState (juce::ValueTree rackTree, StateBinder* binder) override;

    enum Knob
    {
        rateKnob,
        delayKnob,
        depthKnob,
        feedbackKnob,
        stereoKnob,
        mixKnob
    };

    /** Bound, shown and enabled with the power, but laid out nowhere: the chorus engine reads
        no waveform, so a visible selector would change nothing. */
    ChorusWaveButton waveButton;
    juce::TextButton invButton;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FX_ChorusPnl)
};
