#pragma once

#include "dsp/common/GlideRamp.h"

#include <juce_dsp/juce_dsp.h>

/** LFO phase source of the modulated delays and the tremolo: a phase (0..1) with a ramped
    rate, a ramped offset added to both channels and a ramped offset of the second channel
    against the first. The phase accumulates in double precision, so slow rates at high
    sample rates keep their speed. */
class StereoPhaseBlock
{
public:
    /** Takes the rate (at least 1000 Hz) and sizes the ramps: the rate ramp rateRampSeconds,
        the two offset ramps 10 ms; then reset. */
    void prepare (const juce::dsp::ProcessSpec& spec, double rateRampSeconds = 0.05) noexcept;
    /** Snaps the three ramps to their targets and starts from phase 0. */
    void reset() noexcept;

    /** LFO rate in Hz (its magnitude). */
    void setRate (float hz) noexcept;
    /** Offset added to both channels' phases, 0..1. */
    void setPhaseOffset (float offset) noexcept;
    /** Offset of channel 1 against channel 0, 0..1; exactly 0 copies channel 0. */
    void setStereoOffset (float offset) noexcept;

    /** Writes n phases into channel 0, and into channel 1 when the block has two or more. */
    void process (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept;

    double getSampleRate() const noexcept { return sampleRate; }
    /** Phase step per sample that the rate ramp heads for. */
    float getRateTarget() const noexcept { return rateRamp.getTargetValue(); }

private:
    double sampleRate = 48000.0;
    double inverseSampleRate = 1.0 / 48000.0;
    GlideRamp rateRamp { 0.0f };
    GlideRamp phaseOffsetRamp { 0.0f };
    GlideRamp stereoOffsetRamp { 0.0f };
    double phase = 0.0;
};
