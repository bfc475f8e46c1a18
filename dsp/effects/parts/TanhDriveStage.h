#pragma once

#include "dsp/common/GlideRamp.h"

#include <juce_dsp/juce_dsp.h>

/** A smoothed drive into tanh: g = 10^(12 r / 20) for the ramped drive r (0..1), so the
    drive spans 0 to 12 dB, and the output is tanh (g x). */
class TanhDriveStage
{
public:
    /** Ramp length floor (0.0004 x rate) samples. */
    void prepare (double sampleRate) noexcept;
    /** Snaps the ramp to its target. */
    void reset() noexcept;

    /** Drive 0..1 (0 dB..12 dB). */
    void setDrive (float drive) noexcept { ramp.setTargetValue (drive); }

    /** Drives the input block into the output block (the same channels and length, or the
        shorter of the two). */
    void process (const juce::dsp::AudioBlock<const float>& input, const juce::dsp::AudioBlock<float>& output) noexcept;

private:
    GlideRamp ramp { 0.0f };
};
