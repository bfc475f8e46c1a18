/*
 * Delays the left or right channel through its own linear-interpolating delay line. setHaas turns
 * the control value into one delay target per side, and process moves each side's read position
 * towards its target with a one-pole smoother. While a side is gliding the position follows the
 * smoother on every sample; once close enough, a whole block reads at the fixed target. Targets
 * are in samples, so prepare has to come before setHaas.
 */
#include "tests/dsp/filter/reference/KwHaasReference.h"

#include <cmath>

namespace reference
{
namespace
{
// Keeps a read position inside the line, whatever the glide or an old target holds.
float delayWithin (double delay, float maximum) noexcept
{
    // A NaN fails the comparison and gives 0, as a negative delay does.
    return delay >= 0.0 ? static_cast<float> (juce::jmin (delay, static_cast<double> (maximum))) : 0.0f;
}
} // namespace

KwHaas::KwHaas()
{
    delaySmoother.setType (juce::dsp::FirstOrderTPTFilterType::lowpass);
    delaySmoother.setCutoffFrequency (glideFrequency);
}

void KwHaas::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    // At 48 kHz this is 2400 samples, which leaves room above the longest target of 1920.
    const auto maximumDelay = static_cast<int> (std::floor (lineSeconds * spec.sampleRate));
    const juce::dsp::ProcessSpec lineSpec { spec.sampleRate, spec.maximumBlockSize, 1 };

    for (auto& line : delayLines)
    {
        line.prepare (lineSpec);
        line.setMaximumDelayInSamples (maximumDelay);
    }

    // One glide state per side, whatever channel count the spec names.
    delaySmoother.prepare ({ spec.sampleRate, spec.maximumBlockSize, 2 });
}

// The smoother restarts at zero, so a side with a non-zero target glides up from no delay again.
void KwHaas::reset()
{
    delaySmoother.reset();
}

void KwHaas::clearLines() noexcept
{
    for (auto& line : delayLines)
        line.reset();
}

void KwHaas::setHaas (float amount) noexcept
{
    const float v = amount >= 0.0f ? juce::jmin (amount, 1.0f) : 0.0f;
    const auto fs = static_cast<float> (spec.sampleRate);

    // At 48 kHz, 0.25 gives the left side (0.04 - 0.02) * 48000 = 960 samples, and 0.75 gives the
    // right side the same.
    if (v < 0.5f)
        delayTargets = { (maximumDelaySeconds - 2.0f * maximumDelaySeconds * v) * fs, 0.0f };
    else if (v > 0.5f)
        delayTargets = { 0.0f, (v - 0.5f) * 2.0f * maximumDelaySeconds * fs };
    else
        delayTargets = { 0.0f, 0.0f };
}

void KwHaas::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& block = context.getOutputBlock();

    // A bypassed block neither enters the lines nor advances the glide.
    if (context.isBypassed)
        return;

    const auto numChannels = juce::jmin<size_t> (block.getNumChannels(), delayLines.size());
    const auto numSamples = static_cast<int> (block.getNumSamples());

    for (size_t channel = 0; channel < numChannels; ++channel)
        processChannel (block.getChannelPointer (channel), numSamples, static_cast<int> (channel));
}

void KwHaas::processChannel (float* samples, int numSamples, int channel) noexcept
{
    auto& line = delayLines[(size_t) channel];
    const float target = delayTargets[(size_t) channel];
    const auto maximum = static_cast<float> (line.getMaximumDelayInSamples());
    // Takes one smoother step per block even when settled; the choice below then holds for the
    // whole block.
    double delay = delaySmoother.processSample (channel, target);

    if (std::abs (delay - target) > static_cast<double> (settledDistance))
    {
        // Gliding: the read position follows the smoother sample by sample.
        for (int i = 0; i < numSamples; ++i)
        {
            // Pushing before popping makes a delay of 0 return the current sample.
            line.pushSample (0, samples[i]);
            samples[i] = line.popSample (0, delayWithin (delay, maximum));
            delay = delaySmoother.processSample (channel, target);
        }

        return;
    }

    // With a target of 1920, a smoother at 1919.95 is within 0.1, so the block reads at exactly
    // 1920.
    line.setDelay (delayWithin (target, maximum));

    for (int i = 0; i < numSamples; ++i)
    {
        line.pushSample (0, samples[i]);
        samples[i] = line.popSample (0);
    }
}
} // namespace reference
