/*
 * Computes a linear band-pass for up to two channels with the integrator scheme of MorphSvf, both
 * channels sharing one tuning. setCutoff() and setQ() only store their values, so
 * updateCoefficients() has to follow before process() can use them. The states carry over between
 * blocks, and tiny ones are set to zero after each processed block.
 */
#include "dsp/filter/ResoBandSvf.h"

void ResoBandSvf::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);
    inverseSampleRate = 1.0f / juce::jmax (sampleRate, 1000.0f);
    zeroStates();
    updateCoefficients();
}

void ResoBandSvf::updateCoefficients() noexcept
{
    const float gain = tptGain (cutoff, inverseSampleRate);
    const float damping = 1.0f / q;
    g.fill (gain);
    r.fill (damping);
    h.fill (tptInputScale (gain, damping));
}

void ResoBandSvf::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& input = context.getInputBlock();
    auto& output = context.getOutputBlock();

    if (context.isBypassed)
    {
        output.copyFrom (input);
        return;
    }

    const auto numChannels = juce::jmin<size_t> (output.getNumChannels(), maxChannels);
    const auto numSamples = output.getNumSamples();

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        const float gi = g[channel], hi = h[channel], ri = r[channel];
        float state1 = s1[channel], state2 = s2[channel];
        const auto* in = input.getChannelPointer (channel);
        auto* out = output.getChannelPointer (channel);

        for (size_t i = 0; i < numSamples; ++i)
        {
            const float v = gi * (in[i] - (gi + ri) * state1 - state2) * hi;
            const float bp = v + state1;
            state1 = v + bp;
            // The low-pass would be state2 + gi * bp, and the integrator adds gi * bp once more.
            // As only bp is output, both additions fold into one.
            state2 += 2.0f * gi * bp;
            out[i] = bp;
        }

        s1[channel] = state1;
        s2[channel] = state2;
    }

    flushTinyStates (s1);
    flushTinyStates (s2);
}

void ResoBandSvf::zeroStates() noexcept
{
    s1.fill (0.0f);
    s2.fill (0.0f);
}
