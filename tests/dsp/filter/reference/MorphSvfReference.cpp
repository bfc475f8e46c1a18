/*
 * Filters one or two channels through a two-state section whose band-pass value is saturated, then
 * mixes low, band and high outputs by the morph weights. Settings are only stored until
 * updateCoefficients turns them into per-channel gains; with an offset, computeOffsetCutoff has to
 * run before it, since it reads the stored result. The stereo and general loops share the
 * coefficients and the states s1 and s2, which carry the signal from one block to the next.
 */
#include "tests/dsp/filter/reference/MorphSvfReference.h"

#include <cmath>

namespace reference
{
namespace
{
// Highest normalised frequency a section is tuned to; tan() has its pole at 0.5.
constexpr float maximumNormalisedCutoff = 0.49f;
} // namespace

float tptGain (float cutoff, float inverseSampleRate) noexcept
{
    // 30 kHz at a 48 kHz rate would be 0.625; it is held to 0.49, for a gain of about 31.8.
    const float normalised = juce::jmin (cutoff * inverseSampleRate, maximumNormalisedCutoff);
    return std::tan (juce::MathConstants<float>::pi * normalised);
}

float tptInputScale (float g, float damping) noexcept
{
    const double gd = g;
    return static_cast<float> (1.0 / (1.0 + gd * damping + gd * gd));
}

void flushTinyStates (std::array<float, 2>& states) noexcept
{
    for (auto& state : states)
        if (std::abs (state) <= 1.0e-8f)
            state = 0.0f;
}

void MorphSvf::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);
    // This bounds only the offset cutoff; the plain cutoff is limited in tptGain alone.
    maximumCutoff = juce::jmin (sampleRate * 0.5f, 22000.0f);
    inverseSampleRate = 1.0f / juce::jmax (sampleRate, 1000.0f);
    zeroStates();
    updateCoefficients();
}

void MorphSvf::computeOffsetCutoff() noexcept
{
    // At a cutoff of 1000 Hz an offset of 1 gives 2000 Hz and -1 gives 500 Hz. Without an offset
    // the cutoff is taken as it is, with no limits applied.
    offsetCutoff = offset == 0.0f ? cutoff
                                  : juce::jlimit (20.0f, maximumCutoff, cutoff * std::exp2 (offset));
}

void MorphSvf::updateCoefficients() noexcept
{
    // A filter that stays put (no modulation, the smoothing settled) keeps its coefficients.
    const std::array<float, 4> settings { cutoff, q, offset == 0.0f ? 0.0f : offsetCutoff, inverseSampleRate };
    if (settings == coefficientsFor)
        return;

    coefficientsFor = settings;
    // Q must be above 0: at 0 the damping is infinite and k below becomes a NaN.
    const float damping = 1.0f / q;
    r = { damping, damping };

    g[0] = tptGain (cutoff, inverseSampleRate);
    h[0] = tptInputScale (g[0], damping);

    if (offset == 0.0f)
    {
        g[1] = g[0];
        h[1] = h[0];
    }
    else
    {
        g[1] = tptGain (offsetCutoff, inverseSampleRate);
        h[1] = tptInputScale (g[1], damping);
    }

    for (size_t channel = 0; channel < maxChannels; ++channel)
    {
        // Putting hp into g hp + state1 and collecting terms gives a (x - state2) + k state1. With
        // g = r = 1, h is 1/3, so a and k are both 1/3.
        a[channel] = g[channel] * h[channel];
        k[channel] = 1.0f - a[channel] * (g[channel] + r[channel]);
    }
}

void MorphSvf::setMorph (float morph) noexcept
{
    // The weights sum to 1 throughout: 0.25 gives half low-pass and half band-pass, 0.75 half
    // band-pass and half high-pass. A NaN fails every comparison and ends as high-pass.
    if (morph <= 0.0f)
    {
        lowPassWeight = 1.0f; bandPassWeight = 0.0f; highPassWeight = 0.0f;
    }
    else if (morph < 0.5f)
    {
        lowPassWeight = juce::jlimit (0.0f, 1.0f, 1.0f - 2.0f * morph);
        bandPassWeight = juce::jlimit (0.0f, 1.0f, 2.0f * morph);
        highPassWeight = 0.0f;
    }
    else if (morph == 0.5f)
    {
        lowPassWeight = 0.0f; bandPassWeight = 1.0f; highPassWeight = 0.0f;
    }
    else if (morph < 1.0f)
    {
        lowPassWeight = 0.0f;
        bandPassWeight = juce::jlimit (0.0f, 1.0f, 2.0f - 2.0f * morph);
        highPassWeight = juce::jlimit (0.0f, 1.0f, 2.0f * morph - 1.0f);
    }
    else
    {
        lowPassWeight = 0.0f; bandPassWeight = 0.0f; highPassWeight = 1.0f;
    }
}

#if defined (__SSE2__) && defined (__GNUC__)
// Both channels in one register of two doubles, from the input pair to the output pair: one
// instruction stream for the pair, the states in double throughout the block.
void MorphSvf::processStereo (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();
    const auto* inL = input.getChannelPointer (0);
    const auto* inR = input.getChannelPointer (1);
    auto* outL = output.getChannelPointer (0);
    auto* outR = output.getChannelPointer (1);

    // _mm_set_pd takes the upper lane first, so channel 0 lands in lane 0.
    const auto pair = [] (const std::array<float, maxChannels>& v) { return _mm_set_pd (v[1], v[0]); };
    const __m128d gain = pair (g), scale = pair (h), a2 = pair (a), k2 = pair (k);
    const __m128d feedback = gain + pair (r);
    const __m128d lowest = _mm_set1_pd (-9.0), highest = _mm_set1_pd (9.0);
    const __m128d lpWeight = _mm_set1_pd (lowPassWeight), bpWeight = _mm_set1_pd (bandPassWeight),
                  hpWeight = _mm_set1_pd (highPassWeight);
    __m128d state1 = pair (s1), state2 = pair (s2);

    for (size_t i = 0, n = output.getNumSamples(); i < n; ++i)
    {
        const __m128d x = _mm_set_pd (inR[i], inL[i]);
        const __m128d hp = (x - feedback * state1 - state2) * scale;
        const __m128d v = gain * hp;
        const __m128d u = a2 * (x - state2) + k2 * state1;
        // Operand order matters: the SSE min and max return their second operand when either is a
        // NaN. With u first, a NaN would come out as -9 and be hidden.
        const __m128d bp = tanhRational (_mm_min_pd (highest, _mm_max_pd (lowest, u))); // a NaN stays
        state1 = v + bp;
        const __m128d w = gain * bp;
        const __m128d lp = w + state2;
        state2 = w + lp;

        const __m128 y = _mm_cvtpd_ps (lp * lpWeight + bp * bpWeight + hp * hpWeight);
        _mm_store_ss (outL + i, y);
        _mm_store_ss (outR + i, _mm_shuffle_ps (y, y, 1));
    }

    // The states go back to float here, so splitting the same signal into other block lengths can
    // change the last bits. Indexing a register is a GNU extension, hence the guard on __GNUC__.
    s1 = { static_cast<float> (state1[0]), static_cast<float> (state1[1]) };
    s2 = { static_cast<float> (state2[0]), static_cast<float> (state2[1]) };
    flushTinyStates (s1);
    flushTinyStates (s2);
}
#endif

void MorphSvf::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
   #if defined (__SSE2__) && defined (__GNUC__)
    if (! context.isBypassed && context.getOutputBlock().getNumChannels() >= 2)
    {
        processStereo (context);
        return;
    }
   #endif

    // Reached by bypassed and mono contexts, and by stereo where the SSE2 form is not built.
    // States are rounded to float at every sample here, so results can differ slightly from
    // processStereo.
    processTwoStateSections (context, s1, s2, [this] (size_t channel, float x, float& state1, float& state2) noexcept
    {
        const float hp = (x - (g[channel] + r[channel]) * state1 - state2) * h[channel];
        const float v = g[channel] * hp;

        // v + state1, formed in two steps from the states rather than six: the saturator's
        // input is what each sample waits for.
        const float bp = tanhApprox (a[channel] * (x - state2) + k[channel] * state1);
        state1 = v + bp;
        const float w = g[channel] * bp;
        const float lp = w + state2;
        state2 = w + lp;
        return lp * lowPassWeight + bp * bandPassWeight + hp * highPassWeight;
    });
}

void MorphSvf::zeroStates() noexcept
{
    s1.fill (0.0f);
    s2.fill (0.0f);
}
} // namespace reference
