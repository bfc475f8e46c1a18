/*
 * Filters audio with a saturating two-integrator section whose output is a weighted mix of
 * low-pass, band-pass and high-pass. A changed offset has to go through computeOffsetCutoff() and
 * then updateCoefficients(), which fills one coefficient set per channel; setMorph() sets the mix
 * weights independently. process() sends active blocks of two or more channels to
 * FilterKernels::svfBlock and the rest to a per-sample lambda, both working on the states s1 and
 * s2. ResoBandSvf uses the three free functions as well.
 */
#include "dsp/filter/MorphSvf.h"

#include <cmath>
#include <cstring>

namespace
{
// Highest normalised frequency a section is tuned to; tan() has its pole at 0.5.
constexpr float maximumNormalisedCutoff = 0.49f;
} // namespace

// 1000 Hz at 44100 Hz gives tan (pi * 0.02268), about 0.0714. 22000 Hz would be 0.4989 and is held
// at 0.49, for a gain of about 31.8 instead of 281.
float tptGain (float cutoff, float inverseSampleRate) noexcept
{
    const float normalised = juce::jmin (cutoff * inverseSampleRate, maximumNormalisedCutoff);
    return std::tan (juce::MathConstants<float>::pi * normalised);
}

// This factor solves the section's feedback within the same sample instead of a sample late. With
// g and damping both 1 it is 1/3.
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
    maximumCutoff = juce::jmin (sampleRate * 0.5f, 22000.0f);
    inverseSampleRate = 1.0f / juce::jmax (sampleRate, 1000.0f);
    zeroStates();
    updateCoefficients();
}

void MorphSvf::computeOffsetCutoff() noexcept
{
    // The offset counts octaves: 1000 Hz with an offset of 1 becomes 2000 Hz. The clamp applies to
    // the shifted value alone.
    offsetCutoff = offset == 0.0f ? cutoff
                                  : juce::jlimit (20.0f, maximumCutoff, cutoff * std::exp2 (offset));
}

void MorphSvf::updateCoefficients() noexcept
{
    // A filter that stays put (no modulation, the smoothing settled) keeps its coefficients.
    const std::array<float, 4> settings { cutoff, q, offset == 0.0f ? 0.0f : offsetCutoff, inverseSampleRate };
    // The third setting is 0 without an offset, so a leftover offsetCutoff cannot force a
    // recalculation.
    if (settings == coefficientsFor)
        return;

    // A modulated filter mostly moves its resonance alone: a cutoff that stays keeps its gain,
    // the tan that is most of the work; the right channel's (0 without an offset) likewise.
    // The same bits, so that a zero's sign stays too.
    const auto kept = [this, &settings] (size_t i)
    {
        return std::memcmp (&settings[i], &coefficientsFor[i], sizeof (float)) == 0
               && std::memcmp (&settings[3], &coefficientsFor[3], sizeof (float)) == 0;
    };
    // Both tests compare with the previous settings, so they have to run before coefficientsFor is
    // overwritten.
    const bool leftKept = kept (0);
    const bool rightKept = settings[2] != 0.0f && kept (2);
    coefficientsFor = settings;
    const float damping = 1.0f / q;
    r = { damping, damping };

    if (! leftKept)
        g[0] = tptGain (cutoff, inverseSampleRate);

    // Depends on the damping as well, so it is recalculated even when g[0] is kept.
    h[0] = tptInputScale (g[0], damping);

    if (offset == 0.0f)
    {
        g[1] = g[0];
        h[1] = h[0];
    }
    else
    {
        if (! rightKept)
            g[1] = tptGain (offsetCutoff, inverseSampleRate);

        h[1] = tptInputScale (g[1], damping);
    }

    for (size_t channel = 0; channel < maxChannels; ++channel)
    {
        // These restate v + state1 as a * (x - state2) + k * state1. With g = r = 1, h and a are
        // 1/3 and k = 1 - 2/3 = 1/3.
        a[channel] = g[channel] * h[channel];
        k[channel] = 1.0f - a[channel] * (g[channel] + r[channel]);
    }
}

// Morph 0.25 gives half low-pass and half band-pass, 0.75 half band-pass and half high-pass, so
// the weights sum to 1. Positions beyond either end hold that end's pure response.
void MorphSvf::setMorph (float morph) noexcept
{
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

void MorphSvf::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    if (! context.isBypassed && context.getOutputBlock().getNumChannels() >= 2)
    {
        const auto& input = context.getInputBlock();
        auto& output = context.getOutputBlock();

        if (context.usesSeparateInputAndOutputBlocks())
            output.copyFrom (input);

        FilterKernels::svfBlock (getKernelState(), output.getChannelPointer (0), output.getChannelPointer (1),
                                 output.getNumSamples());
        return;
    }

    processTwoStateSections (context, s1, s2, [this] (size_t channel, float x, float& state1, float& state2) noexcept
    {
        const float hp = (x - (g[channel] + r[channel]) * state1 - state2) * h[channel];
        const float v = g[channel] * hp;

        // v + state1, formed in two steps from the states rather than six: the saturator's
        // input is what each sample waits for.
        const float bp = tanhApprox (a[channel] * (x - state2) + k[channel] * state1);
        // The state takes the output of tanhApprox, not the linear sum, so the saturation acts
        // inside the loop.
        state1 = v + bp;
        const float w = g[channel] * bp;
        const float lp = w + state2;
        state2 = w + lp;
        return lp * lowPassWeight + bp * bandPassWeight + hp * highPassWeight;
    });
}

// The arrays go out as pointers into this object, so the result must not outlive the filter.
FilterKernels::SvfState MorphSvf::getKernelState() noexcept
{
    return { g.data(), h.data(), r.data(), a.data(), k.data(), lowPassWeight, bandPassWeight, highPassWeight,
             s1.data(), s2.data() };
}

void MorphSvf::zeroStates() noexcept
{
    s1.fill (0.0f);
    s2.fill (0.0f);
}
