#include "dsp/filter/KwHaas.h"

#include <cmath>

KwHaas::KwHaas()
{
    // The framework's smoother before it is prepared: its default rate.
    smoothing = onePoleCoefficient (44100.0);
}

double KwHaas::onePoleCoefficient (double sampleRate) noexcept
{
    const double g = std::tan (juce::MathConstants<double>::pi * glideFrequency / sampleRate);
    return g / (1 + g);
}

void KwHaas::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    for (auto& line : delayLines)
        line.setMaximumDelay (static_cast<int> (std::floor (lineSeconds * spec.sampleRate)));

    // One glide state per side, whatever channel count the spec names.
    smoothing = onePoleCoefficient (spec.sampleRate);
    smootherStates = {};
}

void KwHaas::reset()
{
    smootherStates = {};
}

void KwHaas::clearLines() noexcept
{
    for (auto& line : delayLines)
        line.clear();
}

void KwHaas::setHaas (float amount) noexcept
{
    const float v = amount >= 0.0f ? juce::jmin (amount, 1.0f) : 0.0f;
    const auto fs = static_cast<float> (spec.sampleRate);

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
    const double target = delayTargets[(size_t) channel];
    const auto maximum = static_cast<double> (line.getMaximumDelay());
    const double g = smoothing;
    double state = smootherStates[(size_t) channel];

    // One step of the glide (the framework's one-pole low-pass) toward the target.
    const auto glide = [&state, g, target]
    {
        const double v = g * (target - state);
        const double y = v + state;
        state = y + v;
        return y;
    };

    // A read position kept inside the line, whatever the glide or an old target holds.
    const auto within = [maximum] (double delay) { return delay >= 0.0 ? static_cast<float> (juce::jmin (delay, maximum)) : 0.0f; };

    double delay = glide();

    if (std::abs (delay - target) > static_cast<double> (settledDistance))
    {
        // Gliding: the read position follows the smoother sample by sample.
        for (int i = 0; i < numSamples; ++i)
        {
            line.setDelay (within (delay));
            samples[i] = line.pushAndRead (samples[i]);
            delay = glide();
        }
    }
    else
    {
        line.setDelay (within (target));

        for (int i = 0; i < numSamples; ++i)
            samples[i] = line.pushAndRead (samples[i]);
    }

    smootherStates[(size_t) channel] = state;
}
