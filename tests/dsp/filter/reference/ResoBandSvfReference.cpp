/*
 * Runs a linear band-pass over one or two channels, using the gain helpers and the sample loop
 * that MorphSvf also uses. A new cutoff or Q is heard only after updateCoefficients, which gives
 * both channels the same values.
 */
#include "tests/dsp/filter/reference/ResoBandSvfReference.h"

namespace reference
{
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
    processTwoStateSections (context, s1, s2, [this] (size_t channel, float x, float& state1, float& state2) noexcept
    {
        const float v = g[channel] * (x - (g[channel] + r[channel]) * state1 - state2) * h[channel];
        const float bp = v + state1;
        state1 = v + bp;
        // Same update as w + lp in MorphSvf, with lp left unformed because only the band-pass is
        // returned.
        state2 += 2.0f * g[channel] * bp;
        return bp;
    });
}

void ResoBandSvf::zeroStates() noexcept
{
    s1.fill (0.0f);
    s2.fill (0.0f);
}
} // namespace reference
