#pragma once

#include "dsp/effects/units/pitch/ShiftOscillator.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <vector>

/** Delay-memory pitch shifter whose two grains (half a cycle apart) each take a random
    length when they start: each reads the memory at (1 - h) x length behind the writer,
    h being its grain phase, through first-order allpass interpolation, weighted by a Hann
    window. The grain phases come from the unit's own oscillator at pitch / base length Hz,
    so the read runs at 1 + pitch times the write speed; random lengths make the speed, and
    so the pitch, vary from grain to grain. Up to two channels. */
class KwGrainShifter2 : public juce::dsp::ProcessorBase
{
public:
    KwGrainShifter2();
    ~KwGrainShifter2() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;
    /** Clears the memory and the grains and snaps the ramps. */
    void reset() override;

    /** Read speed minus 1: p - 1 for a frequency ratio p (0 holds the grains still). */
    void setPitch (float newPitch) noexcept;
    /** Base grain length 0..1 (0.005 + 0.145 x value seconds); glides over 1 ms. */
    void setBaseLength (float normalisedLength) noexcept;
    /** How far (0..1) a grain's length may reach above the base at random. */
    void setRandomAmount (float amount) noexcept;

    /** The length a grain takes for a base b and a draw r (a draw of 1 counts as 0.9999999). */
    static float grainLengthSeconds (float base, float draw, float randomAmount) noexcept;

    /** The latched length of a grain (0 or 1) in seconds; 0 before it first started. */
    float getLatchedLength (int grain) const noexcept { return grains[(size_t) grain].length; }

    static constexpr int maxChannels = 2;
    static constexpr float memorySeconds = 0.25f;

private:
    struct Grain
    {
        float offset = 0.0f;
        bool armed = true;
        float length = 0.0f;
        float cachedDistance = -1.0f;
        int distance = 1;
        float fraction = 0.0f;
        std::array<float, maxChannels> allpassState {};
    };

    void updateOscillator() noexcept;
    void flushStates() noexcept;

    juce::dsp::ProcessSpec spec {};
    std::array<std::vector<float>, maxChannels> memory;
    int memorySize = 1;
    int writeIndex = 0;
    std::vector<float> phases;
    ShiftOscillator oscillator;
    std::array<Grain, 2> grains;
    juce::Random random { 0x6b77 };
    float randomAmount = 0.0f;
    float pitch = 0.0f;
    juce::SmoothedValue<float> baseLength { 0.5f };
    juce::dsp::LookupTableTransform<float> window;
    float rate = 48000.0f;
};
