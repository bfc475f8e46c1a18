/*
 * Strengthens or weakens onsets and tails with one factor per sample, shared by both channels so
 * the stereo image holds. The first pass of a piece runs four followers on the channel sum and
 * writes the factors; the second filters each channel and adds the scaled copy. Followers, filter
 * states and weight ramps carry on from piece to piece.
 */
#include "dsp/effects/units/dynamics/TransientShaper.h"

#include "dsp/effects/parts/FxBlockPieces.h"
#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

namespace
{
/** Per-sample decay factor of a follower that falls to 1/e in the given time. */
float decayFactor (double seconds, double rate) noexcept
{
    // The floor of one sample keeps the factor at exp(-1), about 0.37, or above.
    return static_cast<float> (std::exp (-1.0 / juce::jmax (1.0, seconds * rate)));
}
} // namespace

TransientShaper::TransientShaper() = default;

void TransientShaper::prepare (const juce::dsp::ProcessSpec& spec)
{
    rate = juce::jmax (8000.0, spec.sampleRate);
    // Attacks are stored as the share of the distance covered per sample, releases as the factor
    // itself. At 44.1 kHz a1 is about 0.044.
    a1 = 1.0f - decayFactor (fastAttack, rate);
    a2 = 1.0f - decayFactor (slowAttack, rate);
    r1 = decayFactor (onsetRelease, rate);
    a3 = 1.0f - decayFactor (tailAttack, rate);
    r3 = decayFactor (longRelease, rate);
    r4 = decayFactor (shortRelease, rate);

    // q = 0.5 x + 0.5 x low-passed: unity at low frequencies, softer at the top.
    const double corner = juce::jmin (softeningHz, 0.49 * rate);
    c1 = static_cast<float> (std::exp (-juce::MathConstants<double>::twoPi * corner / rate));
    // The low-passed part has a gain of c0 / (1 - c1) = 0.5 at 0 Hz, which with c2 makes 1.
    c0 = 0.5f * (1.0f - c1);
    c2 = 0.5f;

    scratch.setSize (1, static_cast<int> (juce::jmax ((juce::uint32) 1, spec.maximumBlockSize)));
    attackWeight.reset (rate, 0.02);
    sustainWeight.reset (rate, 0.02);
    reset();
}

void TransientShaper::reset()
{
    fast = slow = tailLong = tailShort = 0.0f;
    state.fill (0.0f);
    attackWeight.setCurrentAndTargetValue (attackWeight.getTargetValue());
    sustainWeight.setCurrentAndTargetValue (sustainWeight.getTargetValue());
}

void TransientShaper::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processInPieces (context, 2, static_cast<size_t> (scratch.getNumSamples()),
                     [this] (const juce::dsp::AudioBlock<float>& piece) { processPiece (piece); });
}

void TransientShaper::processPiece (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int n = static_cast<int> (block.getNumSamples());
    const size_t channels = block.getNumChannels();
    auto* factor = scratch.getWritePointer (0);
    const float* left = block.getChannelPointer (0);
    const float* right = channels > 1 ? block.getChannelPointer (1) : nullptr;

    float d = fast, f = slow, s1 = tailLong, s2 = tailShort;
    for (int i = 0; i < n; ++i)
    {
        // The sum keeps its sign, so followers rise on positive swings only and decay through
        // negative ones.
        const float g = right != nullptr ? left[i] + right[i] : left[i];
        // Both fall at the same rate and differ only in rising: 0.5 ms after a jump to 1, d is
        // near 0.63 and f near 0.025.
        d = d < g ? d + (g - d) * a1 : d * r1;
        f = f < g ? f + (g - f) * a2 : f * r1;
        // These rise together and cancel, then part: 50 ms after a peak of 1 they are near 0.90
        // and 0.37.
        s1 = s1 < g ? s1 + (g - s1) * a3 : s1 * r3;
        s2 = s2 < g ? s2 + (g - s2) * a3 : s2 * r4;

        // Held to -1..3: a hot input can neither turn the signal over nor blow it up.
        const float h = attackWeight.getNextValue() * (d - f) + sustainWeight.getNextValue() * (s1 - s2);
        factor[i] = juce::jlimit (-1.0f, 3.0f, h);
    }

    for (size_t channel = 0; channel < channels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        float s = state[channel];

        for (int i = 0; i < n; ++i)
        {
            // Kept because the block is overwritten; the filter must see the unshaped input.
            const float x = samples[i];
            s = c0 * x + c1 * s;
            const float q = c2 * x + s;
            samples[i] = (x + factor[i] * q) * 1.1f;
        }

        FxStateGuard::settle (s);
        state[channel] = s;
    }

    // The negated test also catches NaN. Clearing everything at once keeps denormals and bad
    // values out of the next piece.
    if (! (d >= 1.0e-10f) || ! std::isfinite (d + f + s1 + s2))
    {
        d = f = s1 = s2 = 0.0f;
        state.fill (0.0f);
    }

    fast = d;
    slow = f;
    tailLong = s1;
    tailShort = s2;
}
