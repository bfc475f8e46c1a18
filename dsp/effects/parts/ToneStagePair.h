#pragma once

#include <array>
#include <juce_dsp/juce_dsp.h>

/** The tone stages at the input of the modulated delays: a one-pole high-pass, then a
    one-pole low-pass (the framework's first-order TPT arithmetic, both stages in one pass),
    each cutoff held below Nyquist. Samples that are not finite enter as 0, so a NaN or Inf
    input never reaches a unit's memory or filter states. Up to two channels. */
class ToneStagePair
{
public:
    void prepare (const juce::dsp::ProcessSpec& spec);
    void reset();
    void setCutoffs (float highPassHz, float lowPassHz);
    /** Clears non-finite samples, then filters the block in place. */
    void process (const juce::dsp::AudioBlock<float>& block) noexcept;
    /** After a block: states near zero, or not finite, become 0. */
    void snapToZero() noexcept;

private:
    double sampleRate = 48000.0;
    float highPassGain = 0.0f, lowPassGain = 1.0f; // G = g / (1 + g), g = tan (pi fc / fs)
    std::array<float, 2> highPassState {}, lowPassState {};
};
