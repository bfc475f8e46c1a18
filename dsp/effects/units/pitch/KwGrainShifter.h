#pragma once

#include "dsp/effects/units/pitch/ShiftOscillator.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <memory>
#include <vector>

/** Delay-line pitch shifter: two grains half a cycle apart read the line at a distance that
    sweeps from the grain length down to 5 ms (held within 5..150 ms), each weighted by a
    Hann window; the grain phase runs at pitch / length Hz, so the reads move at 1 + pitch
    times the write speed. A grain takes the current length where its window is zero (or
    where its phase wraps, when a fast sweep steps over the zero). */
class KwGrainShifter : public juce::dsp::ProcessorBase
{
public:
    KwGrainShifter();
    ~KwGrainShifter() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the line and restarts the grains. */
    void reset() override;

    /** Read speed minus 1: p - 1 for a frequency ratio p. */
    void setPitch (float newPitch) noexcept;
    /** Grain length in seconds (5..150 ms). */
    void setGrainLength (float seconds) noexcept;

    float getLatchedLength (int grain) const noexcept { return grains[(size_t) grain].length; }
    /** Shortest and longest read distance of the last block, in seconds. */
    float getShortestDistance() const noexcept { return shortestDistance; }
    float getLongestDistance() const noexcept { return longestDistance; }

    static constexpr float minimumDistance = 0.005f;
    static constexpr float maximumDistance = 0.15f;
    static constexpr float outputGain = 0.85f;

private:
    struct Grain
    {
        float offset = 0.0f;
        bool armed = false;
        float length = 0.052f;
        float lastPhase = 0.0f;
    };

    juce::dsp::ProcessSpec spec {};
    ShiftOscillator oscillator;
    std::vector<float> phases;
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> line;
    float grainLength = 0.052f;
    juce::SmoothedValue<float> pitch { 0.0f };
    std::array<Grain, 2> grains;
    juce::dsp::LookupTableTransform<float> window;
    float rate = 48000.0f;
    float shortestDistance = 0.0f, longestDistance = 0.0f;
};
