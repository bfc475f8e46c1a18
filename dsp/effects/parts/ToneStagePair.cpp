/*
 * Runs a high-pass and then a low-pass over each channel in a single loop, with one state per
 * stage and channel. The gains depend on the stored sample rate, so setCutoffs belongs after
 * prepare and must be repeated when the rate changes. The owner calls snapToZero after process to
 * settle the states.
 */
#include "dsp/effects/parts/ToneStagePair.h"

#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

namespace
{
float tptGain (float cutoff, double sampleRate) noexcept
{
    // A cutoff at a quarter of the rate gives g = tan (pi / 4) = 1 and a gain of 0.5.
    const double g = std::tan (juce::MathConstants<double>::pi
                               * FxParamMapping::limitToNyquist (juce::jmax (1.0f, cutoff), sampleRate) / sampleRate);
    return static_cast<float> (g / (1.0 + g));
}
} // namespace

void ToneStagePair::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    reset();
}

void ToneStagePair::reset()
{
    highPassState = {};
    lowPassState = {};
}

void ToneStagePair::setCutoffs (float highPassHz, float lowPassHz)
{
    highPassGain = tptGain (highPassHz, sampleRate);
    lowPassGain = tptGain (lowPassHz, sampleRate);
}

void ToneStagePair::process (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto channels = juce::jmin ((size_t) 2, block.getNumChannels());

    for (size_t c = 0; c < channels; ++c)
    {
        auto* x = block.getChannelPointer (c);
        float hs = highPassState[c], ls = lowPassState[c];
        const float hg = highPassGain, lg = lowPassGain;

        for (size_t i = 0; i < block.getNumSamples(); ++i)
        {
            const float in = FxStateGuard::finiteOrZero (x[i]);
            // High-pass: v = G (x - s), low = v + s, s = low + v, output x - low.
            const float hv = hg * (in - hs);
            const float hLow = hv + hs;
            // With hg = 0.5 and a cleared state, a constant input of 1 gives hLow = 0.5, hs = 1
            // and high = 0.5; the next sample gives hLow = 1 and high = 0.
            hs = hLow + hv;
            const float high = in - hLow;
            // Low-pass of that.
            const float lv = lg * (high - ls);
            const float low = lv + ls;
            ls = low + lv;
            x[i] = low;
        }

        highPassState[c] = hs;
        lowPassState[c] = ls;
    }
}

void ToneStagePair::snapToZero() noexcept
{
    // The loop goes through pointers so that the member arrays themselves are settled, not copies.
    for (auto* states : { &highPassState, &lowPassState })
        for (auto& state : *states)
            FxStateGuard::settle (state);
}
