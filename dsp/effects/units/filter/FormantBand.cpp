/*
 * Filters one formant with a band-pass whose frequency glides. The work alternates between
 * recomputing the coefficients at a grid point and running each channel up to the next one; the
 * gain ramp follows over the whole block. set only moves targets, which process then approaches.
 */
#include "dsp/effects/units/filter/FormantBand.h"

#include "dsp/effects/parts/FxStateGuard.h"
#include "dsp/filter/VowelFormantBand.h"

#include <cmath>

void FormantBand::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax (1000.0f, static_cast<float> (spec.sampleRate));
    reciprocal = 1.0f / sampleRate;
    // A lower rate can leave old frequencies too close to half the rate, where the tangent grows
    // without bound.
    target = juce::jmin (target, 0.49f * sampleRate);
    smoothed = juce::jmin (smoothed, 0.49f * sampleRate);
    reset();
}

void FormantBand::reset() noexcept
{
    gainRamp.reset (static_cast<int> (std::floor (0.055f * sampleRate)));
    gainRamp.setCurrentAndTargetValue (gainRamp.getTargetValue());
    setStates (0.0f);
    // Makes the next process call compute coefficients before its first sample.
    samplesUntilUpdate = 0;
}

void FormantBand::set (float frequencyHz, float gain) noexcept
{
    // A value that is not finite keeps the old target; a NaN would otherwise stay in the glide for
    // good.
    if (std::isfinite (frequencyHz))
        target = juce::jlimit (1.0f, 0.49f * sampleRate, frequencyHz);
    if (std::isfinite (gain))
        gainRamp.setTargetValue (gain);
}

void FormantBand::process (const juce::dsp::AudioBlock<const float>& input, const juce::dsp::AudioBlock<float>& output) noexcept
{
    const auto numChannels = juce::jmin ((size_t) maxChannels, output.getNumChannels(), input.getNumChannels());
    const auto numSamples = output.getNumSamples();
    const float outputScale = 2.0f * damping;

    for (size_t start = 0; start < numSamples;)
    {
        if (samplesUntilUpdate <= 0)
        {
            // With a smoothing of 0.0001, a way of 1000 Hz starts with a step of 0.1 Hz.
            smoothed += (target - smoothed) * smoothing;
            g = VowelFormantBand::tanApprox (juce::MathConstants<float>::pi * smoothed * reciprocal);
            d = 1.0f / (2.0f * damping * g + 1.0f + g * g);
            samplesUntilUpdate = updateInterval;
        }

        // With 20 samples left on the grid, a block of 100 runs as 20, 32, 32 and 16, and 16 carry
        // over.
        const auto length = juce::jmin ((size_t) samplesUntilUpdate, numSamples - start);

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            const auto* x = input.getChannelPointer (channel) + start;
            auto* y = output.getChannelPointer (channel) + start;
            float a = s1[channel], b = s2[channel];

            for (size_t i = 0; i < length; ++i)
            {
                // u is twice the band signal, which is what both trapezoidal state updates need.
                // The band peaks at 1 / (2R), so scaling u by 2R gives the peak of 2.
                const float u = 2.0f * (((x[i] - b) * g + a) * d);
                a = u - a;
                b = u * g + b;
                y[i] = u * outputScale;
            }

            s1[channel] = a;
            s2[channel] = b;
        }

        start += length;
        samplesUntilUpdate -= (int) length;
    }

    // Applied to both channels together, so the ramp advances once per sample.
    output.getSubsetChannelBlock (0, numChannels).multiplyBy (gainRamp);
    settleStates();
}

void FormantBand::settleStates() noexcept
{
    for (size_t c = 0; c < maxChannels; ++c)
    {
        std::array<float, 2> pair { s1[c], s2[c] };
        FxStateGuard::settleChannel (pair);
        s1[c] = pair[0];
        s2[c] = pair[1];
    }
}

void FormantBand::setStates (float value) noexcept
{
    s1.fill (value);
    s2.fill (value);
}
