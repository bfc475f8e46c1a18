#pragma once

#include "dsp/common/GlideRamp.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

/** Two phase accumulators, one per channel, each with a ramped rate times a channel factor,
    turned into the chosen waveform in place. */
class TwoChannelLfoBlock
{
public:
    /** Sizes the rate ramps (rampSeconds) and starts from phase 0. */
    void prepare (double sampleRate, double rampSeconds = 0.01) noexcept;
    void reset() noexcept;

    /** Rate in cycles per sample for both channels; each channel multiplies it by its factor. */
    void setRate (float cyclesPerSample) noexcept;
    void setChannelFactor (int channel, float factor) noexcept { factors[(size_t) juce::jlimit (0, 1, channel)] = factor; }
    /** phaseToWaveform shape 0..7. */
    void setWaveform (int shape) noexcept { waveform = shape; }

    /** Fills channel 0 and 1 (those the block has) with the waveform of each channel's phases. */
    void process (const juce::dsp::AudioBlock<float>& block) noexcept;

private:
    int waveform = 0;
    std::array<GlideRamp, 2> rates {};
    std::array<float, 2> factors { 1.0f, 1.0f };
    std::array<float, 2> increments {};
    std::array<double, 2> phases {};
};
