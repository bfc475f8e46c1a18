#pragma once

// Today's XoverBandProc as it was before the filter kernels were made fast (the framework's
// chain of drive, Haas stage, panner and gain inside the framework's dry/wet mixer), kept as
// the reference the fast forms are held to (tests) and timed against (bench).

#include "tests/dsp/filter/reference/KwHaasReference.h"
#include "tests/dsp/filter/reference/KwOverDriveReference.h"

namespace reference
{
/** One band of the crossover engine: drive, Haas delay, pan and level in that order,
    inside a dry/wet mix. Processes stereo blocks in place. */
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
    enum { driveIndex, haasIndex, pannerIndex, gainIndex };

    juce::dsp::ProcessorChain<KwOverDrive, KwHaas, juce::dsp::Panner<float>, juce::dsp::Gain<float>> chain;
    juce::dsp::DryWetMixer<float> mixer;
};
} // namespace reference
