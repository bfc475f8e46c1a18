/*
 * Applies a ramped gain and a tanh curve to each sample, writing to a separate output view. The
 * setter moves only the ramp target, and prepare sizes the ramp, 19 samples at 48000 Hz.
 */
#include "dsp/effects/parts/TanhDriveStage.h"

#include <cmath>

void TanhDriveStage::prepare (double sampleRate) noexcept
{
    ramp.reset (static_cast<int> (std::floor (0.0004 * sampleRate)));
    reset();
}

void TanhDriveStage::reset() noexcept
{
    ramp.setCurrentAndTargetValue (ramp.getTargetValue());
}

void TanhDriveStage::process (const juce::dsp::AudioBlock<const float>& input, const juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto channels = juce::jmin (input.getNumChannels(), output.getNumChannels());
    const auto n = juce::jmin (input.getNumSamples(), output.getNumSamples());

    // The ramp steps per sample, shared by the channels.
    for (size_t i = 0; i < n; ++i)
    {
        const float r = ramp.getNextValue();
        // The ramp runs in decibels: r = 0.5 means 6 dB, so g is about 1.995.
        const float g = 12.0f * r > -100.0f ? std::pow (10.0f, 12.0f * r / 20.0f) : 0.0f;

        // 2 / (1 + e^(-2u)) - 1 equals tanh (u). For a large negative u the exponential overflows
        // to infinity and the result settles at -1.
        for (size_t c = 0; c < channels; ++c)
            output.getChannelPointer (c)[i] = 2.0f / (1.0f + std::exp (-2.0f * g * input.getChannelPointer (c)[i])) - 1.0f;
    }
}
