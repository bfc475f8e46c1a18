#pragma once

#include "dsp/common/LinearRamp.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <limits>

/** A square-root 3 dB panner (the framework's, its volumes ramping over 50 ms) followed by a
    linear gain with a ramp of its own (the framework's gain), in one pass over a block: the
    framework's two stages' samples, each multiply where they have it, none while a volume
    or the gain rests at 1. A block of other than two channels is not panned, as the
    framework's panner leaves it. */
class PanGainStage
{
public:
    static constexpr double panRampSeconds = 0.05;

    explicit PanGainStage (double gainRampSeconds) noexcept : gainRamp (gainRampSeconds) {}

    /** Takes the rate; both ramps jump to their targets. */
    void prepare (double sampleRate) noexcept;
    void reset() noexcept;

    /** Pan -1 (left) .. 1 (right). */
    void setPan (float pan) noexcept;
    void setGainLinear (float gain) noexcept { level.setTargetValue (gain); }
    void setGainDecibels (float decibels) noexcept { setGainLinear (juce::Decibels::decibelsToGain (decibels)); }
    float getGainLinear() const noexcept { return level.getTargetValue(); }

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** The square-root 3 dB law's volumes at a pan of -1..1, as the framework's panner works
        them out: left, then right. */
    static std::array<float, 2> panVolumes (float pan) noexcept;

private:
    /** process while a volume or the gain ramps. */
    void processMoving (const juce::dsp::AudioBlock<float>& block) noexcept;

    LinearRamp leftVolume, rightVolume, level;
    double sampleRate = 44100.0;
    double gainRamp;
    float lastPan = std::numeric_limits<float>::quiet_NaN(); // a NaN never equals: the first pan always sets
};
