/*
 * Filters a block in place through one second-order section, whose per-channel states carry the
 * signal from one block to the next.
 */
#include "dsp/effects/parts/BiquadSection.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

void BiquadSection::setCoefficients (float newB0, float newB1, float newB2, float newA1, float newA2) noexcept
{
    b0 = newB0;
    b1 = newB1;
    b2 = newB2;
    a1 = newA1;
    a2 = newA2;
}

void BiquadSection::reset() noexcept
{
    for (auto& s : state)
        s = {};
}

void BiquadSection::process (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numChannels = juce::jmin ((size_t) maxChannels, block.getNumChannels());
    const auto numSamples = block.getNumSamples();

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        // The loop works on a copy of the states, which must be written back afterwards or the
        // next block would start from old ones.
        auto s = state[channel];

        for (size_t i = 0; i < numSamples; ++i)
        {
            const float x = samples[i];
            const float y = b0 * x + s[0];
            // Needs the previous sample's s[1], so it has to run before the next line overwrites
            // it.
            s[0] = b1 * x - a1 * y + s[1];
            s[1] = b2 * x - a2 * y;
            samples[i] = y;
        }

        state[channel] = s;
    }

    flushStates();
}

void BiquadSection::flushStates() noexcept
{
    for (auto& s : state)
        FxStateGuard::settleChannel (s);
}
