#pragma once

#include "dsp/common/LinearRamp.h"

#include <juce_dsp/juce_dsp.h>

#include <limits>

/** A linear gain with a linear ramp over its changes: juce::dsp::Gain's ramp and samples,
    done in one pass over each channel and not at all while it rests at unity. With
    processClipped the same pass also holds the result to -limit..limit and writes 0 for
    what is not finite. */
class RampedGain
{
public:
    void setGainLinear (float newGain) noexcept        { gain.setTargetValue (newGain); }
    void setGainDecibels (float newGainDecibels) noexcept
    {
        // The same decibels give the same gain: its power is worked out once.
        if (newGainDecibels != lastDecibels)
        {
            lastDecibels = newGainDecibels;
            decibelGain = juce::Decibels::decibelsToGain (newGainDecibels);
        }
        setGainLinear (decibelGain);
    }
    float getGainLinear() const noexcept                { return gain.getTargetValue(); }
    bool isSmoothing() const noexcept                   { return gain.isSmoothing(); }

    /** A new length resets the ramp: the gain jumps to its target. */
    void setRampDurationSeconds (double newDurationSeconds) noexcept;

    void prepare (const juce::dsp::ProcessSpec& spec) noexcept;
    /** The gain jumps to its target. */
    void reset() noexcept;

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    /** The gain of each of the next numSamples samples, as process applies it. */
    void takeGains (float* gains, size_t numSamples) noexcept { gain.fill (gains, numSamples); }
    void processClipped (const juce::dsp::AudioBlock<float>& block, float limit) noexcept;

    /** The next value of a ramp for each of numSamples samples, into gains: what a ramp
        hands a block sample by sample. */
    static void fillRamp (juce::SmoothedValue<float>& ramp, float* gains, size_t numSamples) noexcept;

private:
    LinearRamp gain;
    double sampleRate = 0.0, rampDurationSeconds = 0.0;
    float lastDecibels = std::numeric_limits<float>::quiet_NaN(), decibelGain = 1.0f;
};
