#pragma once

#include "dsp/common/LatencyDelay.h"
#include "dsp/common/LinearRamp.h"

/** Mixes a wet signal with the dry signal it came from as juce::dsp::DryWetMixer does with
    the square-root 3 dB law (two linear gain ramps of 0.05 s), its dry path delayed by a
    whole number of samples to line up with the wet path's latency.

    Only the work a block needs is done: with the dry gain steadily 0 it just remembers the
    input's last samples (as many as the latency) for a later change; with the wet gain
    steadily 0 the output is the delayed input; otherwise the dry signal is stored and
    mixed. It owns its dry store, sized in prepare. */
class DelayedDryWetMixer
{
public:
    /** Sizes the dry store for the spec's blocks and the delay for latencies up to
        maximumLatency samples; then reset(). */
    void prepare (const juce::dsp::ProcessSpec& spec, int maximumLatency);

    /** The gains jump to their targets and the dry delay forgets the past. */
    void reset() noexcept;

    /** 0 all dry .. 1 all wet; a change starts the gains' ramps. */
    void setWetMixProportion (float proportion) noexcept
    {
        // Inline: the gains' targets follow the proportion alone, which mostly stays.
        const float mix = juce::jlimit (0.0f, 1.0f, proportion);
        if (mix != lastProportion)
            aimGainsAt (mix);
    }

    /** Delay of the dry path in samples (clamped to the prepared maximum). */
    void setLatency (int samples) noexcept
    {
        // Inline: a host's rack sets the same latency every piece.
        if (juce::jlimit (0, dryDelay.getMaximumDelay(), samples) != dryDelay.getDelay())
            dryDelay.setDelay (samples);
    }
    int getLatency() const noexcept { return dryDelay.getDelay(); }

    /** Takes the block as the dry signal, before the wet path works on it. */
    void pushDrySamples (const juce::dsp::AudioBlock<const float>& block) noexcept;

    /** Mixes the block (now the wet signal) with the dry one, in place. */
    void mixWetSamples (const juce::dsp::AudioBlock<float>& block) noexcept
    {
        // Inline: all wet at rest (every unit's default) leaves the block as it is.
        if (paths != Paths::wetOnly || ! isSteadyAt (wetGain, 1.0f))
            mix (block);
    }

    static constexpr double rampSeconds = 0.05;

private:
    enum class Paths { wetOnly, dryOnly, both };

    /** New targets for the gains, for a proportion of 0..1. */
    void aimGainsAt (float mix) noexcept;
    /** mixWetSamples, for a block it does not leave as it is. */
    void mix (const juce::dsp::AudioBlock<float>& block) noexcept;
    /** The wet block times its gain plus the dry store times its gain, into the block. */
    void mixScaled (const juce::dsp::AudioBlock<float>& out, const juce::dsp::AudioBlock<float>& dry) noexcept;
    /** The block times the gain, sample by sample while it ramps. */
    static void applyGain (const juce::dsp::AudioBlock<float>& block, LinearRamp& gain) noexcept;

    static bool isSteadyAt (const LinearRamp& gain, float value) noexcept
    {
        return ! gain.isSmoothing() && gain.getTargetValue() == value;
    }

    LinearRamp dryGain { 0.0f }, wetGain { 1.0f };
    LatencyDelay dryDelay;
    juce::AudioBuffer<float> dryStore;
    double sampleRate = 44100.0;
    float lastProportion = 1.0f; // what the gains' targets were set for; they start all wet
    Paths paths = Paths::wetOnly;
};
