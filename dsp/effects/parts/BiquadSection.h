#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** One second-order section in transposed direct form II, for up to two channels:
    y = b0 x + s1; s1 = b1 x - a1 y + s2; s2 = b2 x - a2 y (a0 is 1). */
class BiquadSection
{
public:
    static constexpr int maxChannels = 2;

    /** Normalised coefficients (divided by a0); the states stay. */
    void setCoefficients (float b0, float b1, float b2, float a1, float a2) noexcept;

    /** The section as {b0, b1, b2, a1, a2}. */
    std::array<float, 5> getCoefficients() const noexcept { return { b0, b1, b2, a1, a2 }; }

    /** Zeroes the states of both channels. */
    void reset() noexcept;

    /** One sample of one channel (0 or 1). */
    float processSample (int channel, float x) noexcept
    {
        auto& s = state[(size_t) channel];
        const float y = b0 * x + s[0];
        s[0] = b1 * x - a1 * y + s[1];
        s[1] = b2 * x - a2 * y;
        return y;
    }

    /** In place over the block's first two channels; then flushes the states. */
    void process (const juce::dsp::AudioBlock<float>& block) noexcept;

    /** States at most 1e-8 in magnitude become 0; a state that is not finite clears both
        states of its channel, so a NaN input passes once instead of staying in the section. */
    void flushStates() noexcept;

private:
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    std::array<std::array<float, 2>, maxChannels> state {};
};
