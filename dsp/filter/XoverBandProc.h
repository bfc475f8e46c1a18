#pragma once

#include "dsp/common/DelayedDryWetMixer.h"
#include "dsp/common/PanGainStage.h"
#include "dsp/filter/KwHaas.h"
#include "dsp/filter/KwOverDrive.h"

/** One band of the crossover engine: drive, Haas delay, pan and level (a 30 ms ramp) in that
    order, inside a dry/wet mix. Processes stereo blocks in place. */
class XoverBandProc : public juce::dsp::ProcessorBase
{
public:
    XoverBandProc();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Resets every stage and empties the Haas lines. */
    void reset() override;

    /** Drive amount 0..1 (the drive stage ramps to 0.7 times it). */
    void setDrive (float amount);
    /** Haas control 0..1: below 0.5 delays the left side, above it the right side. */
    void setHaas (float amount) noexcept;
    /** Pan position 0..1, 0.5 centred. */
    void setPan (float position);
    void setLevelDecibels (float decibels) noexcept;
    /** Wet proportion 0..1 (0 passes the band unprocessed). */
    void setMix (float wetProportion);

private:
    KwOverDrive drive;
    KwHaas haas;
    PanGainStage panAndLevel { 0.03 };
    DelayedDryWetMixer mixer;
};
