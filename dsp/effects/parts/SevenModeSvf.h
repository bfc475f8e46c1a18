#pragma once

#include <juce_dsp/juce_dsp.h>

#include <array>

/** Linear trapezoidal state-variable filter with seven responses from one structure:
    0 low-pass, 1 band-pass, 2 high-pass, 3 notch, 4 low shelf, 5 bell, 6 high shelf.
    The mode only chooses the output mix y = m0 x + m1 v1 + m2 v2. Up to two channels are
    filtered; further channels pass unchanged. */
class SevenModeSvf : public juce::dsp::ProcessorBase
{
public:
    static constexpr int maxChannels = 2;
    static constexpr int numModes = 7;
    enum Mode { lowPass = 0, bandPass, highPass, notch, lowShelf, bell, highShelf };

    /** Stores the rate (floored at 8000 Hz) and its reciprocal; clears the states. */
    void prepare (const juce::dsp::ProcessSpec& spec) override;
    /** Clears the states; the coefficients stay, so the filter keeps working. */
    void reset() override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) override;

    /** Sets the rate (floored at 8000 Hz) and marks the coefficients for recomputation. */
    void setSampleRate (double rate) noexcept;

    /** Cutoff in Hz (held to 0.49 x the rate), quality (at least 0.1), linear gain of the
        shelves and bell (at least 1e-3) and mode 0..6; recomputed at the next process. */
    void setParameters (float cutoffHz, float quality, float linearGain, int mode) noexcept;

    /** Recomputes the coefficients now if a setting changed since the last computation. */
    void updateCoefficients() noexcept;

    /** The current {a1, a2, a3, m0, m1, m2}. */
    std::array<float, 6> getCoefficients() const noexcept { return { a1, a2, a3, m0, m1, m2 }; }

    double getSampleRate() const noexcept { return sampleRate; }

    /** The same response as one biquad {b0, b1, b2, a0, a1, a2}, normalised to a0 = 1, from
        the coefficients last computed. */
    std::array<float, 6> getEquivalentBiquad() const noexcept;

    /** One sample of one channel (0 or 1) with the current coefficients. */
    float processSample (int channel, float x) noexcept
    {
        auto& s = state[(size_t) channel];
        const float v3 = x - s[1];
        const float v1 = a1 * s[0] + a2 * v3;
        const float v2 = s[1] + a2 * s[0] + a3 * v3;
        s[0] = 2.0f * v1 - s[0];
        s[1] = 2.0f * v2 - s[1];
        return m0 * x + m1 * v1 + m2 * v2;
    }

    /** States at most 1e-8 become 0; a channel with a non-finite state is cleared. */
    void flushStates() noexcept;

private:
    double sampleRate = 48000.0, reciprocal = 1.0 / 48000.0;
    float cutoff = 1000.0f, q = 0.70710678f, gain = 1.0f;
    int modeIndex = lowPass;
    bool dirty = true;
    double usedG = 0.0, usedK = 1.0;
    float a1 = 0.0f, a2 = 0.0f, a3 = 0.0f, m0 = 0.0f, m1 = 0.0f, m2 = 1.0f;
    std::array<std::array<float, 2>, maxChannels> state {};
};
