/*
 * Builds a phase ramp by adding up a per-sample step in double precision and writing it out as
 * floats. The step carries only the size of the frequency and glides to its target, while the sign
 * is kept apart and takes effect at the next process call.
 */
#include "dsp/effects/units/pitch/ShiftOscillator.h"

#include <cmath>

void ShiftOscillator::prepare (double sampleRate) noexcept
{
    rate = static_cast<float> (juce::jmax (1000.0, sampleRate));
    inverseRate = 1.0f / rate;
    step.reset (static_cast<int> (std::floor (0.01 * rate)));
    reset();
}

void ShiftOscillator::reset() noexcept
{
    phase = 0.0;
    step.setCurrentAndTargetValue (step.getTargetValue());
}

void ShiftOscillator::setFrequency (float hz) noexcept
{
    frequency = std::isfinite (hz) ? hz : 0.0f;
    negative = frequency < 0.0f;
    step.setTargetValue (std::abs (frequency) * inverseRate);
}

void ShiftOscillator::process (float* dest, int numSamples) noexcept
{
    // A change from 10 to -10 Hz therefore turns round at once, without gliding through zero.
    const double direction = negative ? -1.0 : 1.0;
    double p = phase;

    if (step.isSmoothing())
    {
        for (int i = 0; i < numSamples; ++i)
        {
            dest[i] = static_cast<float> (p);
            p += direction * static_cast<double> (step.getNextValue());
            p -= std::floor (p);
        }
    }
    else
    {
        const double increment = direction * static_cast<double> (step.getTargetValue());

        for (int i = 0; i < numSamples; ++i)
        {
            dest[i] = static_cast<float> (p);
            p += increment;
            // floor wraps both ways: 0.01 - 0.03 = -0.02 becomes 0.98.
            p -= std::floor (p);
        }
    }

    // A float phase just below 1 rounds up to 1; keep it inside 0..1.
    for (int i = 0; i < numSamples; ++i)
        if (dest[i] >= 1.0f)
            dest[i] = 0.0f;

    // Keeps the double, not the rounded float, so rounding does not build up across blocks.
    phase = p;
}

void ShiftOscillator::process (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = static_cast<int> (block.getNumSamples());
    process (block.getChannelPointer (0), numSamples);

    if (block.getNumChannels() > 1)
        juce::FloatVectorOperations::copy (block.getChannelPointer (1), block.getChannelPointer (0), numSamples);
}
