#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** One band-pass of the formant unit, for up to two channels: a trapezoidal state-variable
    band with damping R whose frequency glides to its target once per 32 samples, and a
    ramped band gain. Its peak gain is 2. */
class FormantBand
{
public:
    static constexpr int maxChannels = 2;
    static constexpr int updateInterval = 32;

    /** Rate (at least 1000 Hz), reciprocal and gain ramp length; states cleared. */
    void prepare (const juce::dsp::ProcessSpec& spec);
    /** States cleared, gain ramp snapped to its target. */
    void reset() noexcept;

    /** Target frequency (held to 0.49 x the rate) and band gain ramp target. */
    void set (float frequencyHz, float gain) noexcept;
    /** Share of the distance to the target covered per update. */
    void setSmoothing (float coefficient) noexcept { smoothing = juce::jlimit (0.0f, 1.0f, coefficient); }
    /** Damping R (at least 1e-3): the band is about 2R x its frequency wide. */
    void setDamping (float newDamping) noexcept { damping = juce::jmax (1.0e-3f, newDamping); }
    /** Jumps the glide to the target. */
    void snapFrequency() noexcept { smoothed = target; }

    /** Band-passes the input's channels into the output's (same sizes, at most two channels). */
    void process (const juce::dsp::AudioBlock<const float>& input, const juce::dsp::AudioBlock<float>& output) noexcept;

    /** States at most 1e-8, or not finite, become 0. */
    void settleStates() noexcept;
    /** Every state becomes the value (0 clears). */
    void setStates (float value) noexcept;

    float getSmoothedFrequency() const noexcept { return smoothed; }
    float getTargetFrequency() const noexcept { return target; }

private:
    float sampleRate = 48000.0f, reciprocal = 1.0f / 48000.0f;
    float target = 500.0f, smoothed = 500.0f, smoothing = 0.0001f, damping = 0.1f;
    // The update grid runs on across calls, so the glide does not depend on how the host
    // splits its blocks.
    int samplesUntilUpdate = 0;
    float g = 0.0f, d = 1.0f;
    juce::SmoothedValue<float> gainRamp { 1.0f };
    std::array<float, maxChannels> s1 {}, s2 {};
};
