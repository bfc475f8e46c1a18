#pragma once

#include "dsp/filter/LatencyDelay.h"

/** The effect rack's dry/wet switch, driven by the rack power. The dry path is delayed by
    the rack's latency, so it lines up with what the units put out and the host's latency
    compensation holds whichever path plays. A power change ramps the two gains over
    0.05 s (square-root law; at rest one path is at unity and the other silent).

    Only the work a block needs is done: steadily on, the mixer just remembers the input's
    last samples (as many as the latency) for a later ramp; steadily off, the output is the
    delayed input; only while ramping are both paths mixed. */
class FxRackMixer
{
public:
    /** Sizes the dry store for the spec's blocks and the delay for latencies up to
        maximumLatency samples; then reset(). */
    void prepare (const juce::dsp::ProcessSpec& spec, int maximumLatency);

    /** The gains jump to the power's target and the dry delay forgets the past. */
    void reset() noexcept;

    /** Sets the power; a change starts the ramp. */
    void setPower (bool on) noexcept { wetGain.setTargetValue (on ? 1.0f : 0.0f); }

    /** Delay of the dry path in samples (clamped to the prepared maximum). */
    void setLatency (int samples) noexcept { dryDelay.setDelay (samples); }
    int getLatency() const noexcept { return dryDelay.getDelay(); }

    /** Before the units run: takes the block as the dry signal. */
    void pushDrySamples (const juce::dsp::AudioBlock<const float>& block) noexcept;

    /** After the units ran on the block: mixes it (the wet signal) with the dry one, in place. */
    void mixWetSamples (const juce::dsp::AudioBlock<float>& block) noexcept;

    static constexpr double rampSeconds = 0.05;

private:
    enum class Paths { wetOnly, dryOnly, both };

    juce::SmoothedValue<float> wetGain { 1.0f };
    LatencyDelay dryDelay;
    juce::AudioBuffer<float> dryStore;
    double sampleRate = 44100.0;
    Paths paths = Paths::wetOnly;
};
