#pragma once

// Today's MorphSvf as it was before the filter kernels were fused (both channels stepped in
// double lanes by its own loop), kept as the reference the fast forms are held to (tests) and
// timed against (bench).

#include <algorithm>
#include <array>
#include <limits>
#include <juce_dsp/juce_dsp.h>

namespace reference
{
/** Gain of a topology-preserving filter section, tan (pi * fc / fs), given fc and 1 / fs.
    The normalised frequency is held at or below 0.49 so the gain stays finite and
    positive however high a cutoff is asked for (fs / 2 would make it infinite). */
float tptGain (float cutoff, float inverseSampleRate) noexcept;

/** 1 / (1 + g R + g^2), the input scaling of a section with gain g and damping R = 1 / Q. */
float tptInputScale (float g, float damping) noexcept;

/** tanh to within 7e-8 (and 1.5e-7 relative) without a library call or a branch, so a
    filter loop that calls it per sample keeps a short dependency chain: a rational
    minimax fit x P (x^2) / Q (x^2) of degree 9 over 8 on -9..9, evaluated in double
    precision (float evaluation alone would lose three times the fit's error near +-1).
    tanhRational is the fit itself, for a value already held to -9..9, of any type that
    does double arithmetic (a double, or a vector of them). */
template <typename Value>
inline Value tanhRational (Value c) noexcept
{
    const Value y = c * c;
    const Value y2 = y * y;
    const Value num = (0.9999999795367152 + 0.13380981797078609 * y)
                      + y2 * ((0.0034955368533149052 + 2.0608277560443728e-5 * y) + y2 * 1.3353626664178577e-8);
    const Value den = (1.0 + 0.46714297399233647 * y)
                      + y2 * ((0.02587678494019744 + 0.00032855525856639916 * y) + y2 * 7.7761175231044446e-7);
    return c * num / den;
}

inline float tanhApprox (float x) noexcept
{
    // tanh (9) rounds to 1; a NaN stays a NaN.
    return static_cast<float> (tanhRational (static_cast<double> (std::min (std::max (x, -9.0f), 9.0f))));
}

/** Sets every state whose magnitude is at most 1e-8 to 0, so decaying tails end in zeros. */
void flushTinyStates (std::array<float, 2>& states) noexcept;

/** Runs a two-state filter section in place over the first two channels of a context:
    y = step (channel, x, state1, state2). Both channels share one loop, so their
    recursions overlap, and the states stay in registers. Afterwards tiny states are
    flushed. A bypassed context copies its input. */
template <typename Step>
void processTwoStateSections (const juce::dsp::ProcessContextReplacing<float>& context, std::array<float, 2>& s1,
                              std::array<float, 2>& s2, Step&& step) noexcept
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        output.copyFrom (input);
        return;
    }

    const auto numSamples = output.getNumSamples();

    if (output.getNumChannels() >= 2)
    {
        const auto* inL = input.getChannelPointer (0);
        const auto* inR = input.getChannelPointer (1);
        auto* outL = output.getChannelPointer (0);
        auto* outR = output.getChannelPointer (1);
        float s1L = s1[0], s2L = s2[0], s1R = s1[1], s2R = s2[1];

        for (size_t i = 0; i < numSamples; ++i)
        {
            outL[i] = step (0, inL[i], s1L, s2L);
            outR[i] = step (1, inR[i], s1R, s2R);
        }

        s1 = { s1L, s1R };
        s2 = { s2L, s2R };
    }
    else if (output.getNumChannels() == 1)
    {
        const auto* in = input.getChannelPointer (0);
        auto* out = output.getChannelPointer (0);
        float state1 = s1[0], state2 = s2[0];

        for (size_t i = 0; i < numSamples; ++i)
            out[i] = step (0, in[i], state1, state2);

        s1[0] = state1;
        s2[0] = state2;
    }

    flushTinyStates (s1);
    flushTinyStates (s2);
}

/** Stereo topology-preserving state-variable filter whose band-pass state saturates and
    whose output morphs from low-pass through band-pass to high-pass. The right channel's
    cutoff sits a number of octaves away from the left one. Two channels at most. */
class MorphSvf
{
public:
    static constexpr int maxChannels = 2;

    void prepare (const juce::dsp::ProcessSpec& spec);

    void setCutoff (float newCutoffHz) noexcept  { cutoff = newCutoffHz; }
    void setQ (float newQ) noexcept              { q = newQ; }
    /** Octaves between the right and the left channel's cutoff. */
    void setOffset (float octaves) noexcept      { offset = octaves; }

    /** The right channel's cutoff from cutoff and offset, kept within 20 Hz .. maximum cutoff. */
    void computeOffsetCutoff() noexcept;
    void updateCoefficients() noexcept;

    /** 0 low-pass, 0.5 band-pass, 1 high-pass, crossfaded in between. */
    void setMorph (float morph) noexcept;

    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;

    void zeroStates() noexcept;

    float getCutoff() const noexcept         { return cutoff; }
    float getOffsetCutoff() const noexcept   { return offsetCutoff; }
    float getMaximumCutoff() const noexcept  { return maximumCutoff; }

private:
   #if defined (__SSE2__) && defined (__GNUC__)
    void processStereo (const juce::dsp::ProcessContextReplacing<float>& context) noexcept;
   #endif

    std::array<float, maxChannels> g {}, h {}, r {};
    std::array<float, maxChannels> a {}, k {};   // g h and 1 - g h (g + r)
    /** Cutoff, Q, the right channel's cutoff (0 without an offset) and 1 / rate that g, h, r, a
        and k were worked out for; a NaN never equals, so the first update always works. */
    std::array<float, 4> coefficientsFor { std::numeric_limits<float>::quiet_NaN() };
    std::array<float, maxChannels> s1 {}, s2 {};
    float sampleRate = 44100.0f;
    float inverseSampleRate = 1.0f / 44100.0f;
    float maximumCutoff = 22000.0f;
    float cutoff = 1000.0f;
    float offsetCutoff = 1000.0f;
    float q = 0.70710677f;
    float offset = 0.0f;
    float lowPassWeight = 1.0f, bandPassWeight = 0.0f, highPassWeight = 0.0f;
};
} // namespace reference
