#pragma once

#include "dsp/common/GlideRamp.h"

#include <juce_dsp/juce_dsp.h>

/** A phase ramp (0..1) at a signed frequency: a negative frequency runs the phases
    backwards. The frequency glides over 10 ms; a new frequency during a glide re-aims it
    (it ends when it would have), so a frequency that changes every block glides the same
    whatever the block length. */
class ShiftOscillator
{
public:
    /** Takes the rate (at least 1000 Hz) and the 10 ms glide; starts at phase 0. */
    void prepare (double sampleRate) noexcept;
    /** Phase 0, the frequency snapped to its target. */
    void reset() noexcept;

    /** Stores the sign and glides to |hz|. */
    void setFrequency (float hz) noexcept;
    float getFrequency() const noexcept { return frequency; }

    /** Writes the phase before each step into channel 0 (copied into channel 1 when the
        block has two channels). */
    void process (const juce::dsp::AudioBlock<float>& block) noexcept;
    /** Writes n phases into dest. */
    void process (float* dest, int numSamples) noexcept;

    double getPhase() const noexcept { return phase; }

private:
    GlideRamp step { 0.0f };
    double phase = 0.0;
    float frequency = 0.0f;
    bool negative = false;
    float rate = 48000.0f;
    float inverseRate = 1.0f / 48000.0f;
};
