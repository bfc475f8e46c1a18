#pragma once

#include "dsp/effects/units/filter/FormantBand.h"

#include <juce_dsp/juce_dsp.h>

/** Three formant bands run in parallel over the same input and summed, times 1.8 and a
    ramped output level. The owner mixes it with the dry signal. Up to two channels; further
    channels pass unchanged. */
class FormantBandUnit : public juce::dsp::ProcessorBase
{
public:
    static constexpr int numBands = 3;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    FormantBand& getBand (int index) noexcept { return bands[(size_t) juce::jlimit (0, numBands - 1, index)]; }
    const FormantBand& getBand (int index) const noexcept { return bands[(size_t) juce::jlimit (0, numBands - 1, index)]; }
    /** Linear output level, ramped over 55 ms. */
    void setOutputLevel (float gain) noexcept { outputLevel.setTargetValue (gain); }

private:
    double sampleRate = 48000.0;
    int maxBlock = 512;
    std::array<FormantBand, numBands> bands;
    juce::AudioBuffer<float> scratch, inputCopy;
    juce::SmoothedValue<float> outputLevel { 1.0f };
};
