/*
 * Sums four delayed copies of each channel and returns the result to just one of two memories. A
 * block first writes out its spread ramp, then runs each channel in pieces short enough for all
 * reads of a piece to come before its writes. The wet output is also the feedback signal: it
 * passes a gain ramp and tanh and is subtracted from the input on its way into the loop memory.
 */
#include "dsp/effects/units/delay/MultiTapDelayUnit.h"

#include "dsp/effects/parts/FxStateGuard.h"

#include <cmath>

void MultiTapDelayUnit::prepareMemories (const juce::dsp::ProcessSpec& spec)
{
    // At 48000 Hz this is 268800 samples. Longer taps are held at the limit in runLoop.
    const int size = juce::roundToInt (memorySeconds * spec.sampleRate);

    for (auto* memory : { &plainMemory, &loopMemory })
    {
        memory->prepare (spec);
        memory->setMaximumDelayInSamples (size);
    }
}

void MultiTapDelayUnit::resetMemories()
{
    plainMemory.reset();
    loopMemory.reset();
}

void MultiTapDelayUnit::reset()
{
    DelayUnitBase::reset();
    spreadRamp.reset (static_cast<int> (std::floor (0.2 * sampleRate)));
    spreadRamp.setCurrentAndTargetValue (spreadRamp.getTargetValue());
}

void MultiTapDelayUnit::updateParameters()
{
    DelayUnitBase::updateParameters();
    // A NaN or infinite spread becomes 0, which puts all four taps at D. jlimit alone would let a
    // NaN through to the read positions.
    spreadRamp.setTargetValue (std::isfinite (spread) ? juce::jlimit (0.0f, 1.0f, spread) : 0.0f);
}

size_t MultiTapDelayUnit::getMemoryBytes() const noexcept
{
    const auto samples = static_cast<size_t> (plainMemory.getMaximumDelayInSamples() + 1);
    return DelayUnitBase::getMemoryBytes() + 2 * samples * maxChannels * sizeof (float);
}

float MultiTapDelayUnit::getMaximumDelaySamples() const noexcept
{
    return juce::jmax (1.0f, static_cast<float> (plainMemory.getMaximumDelayInSamples()));
}

void MultiTapDelayUnit::runLoop (const juce::dsp::AudioBlock<float>& block, int numChannels) noexcept
{
    const int numSamples = static_cast<int> (block.getNumSamples());
    const float maximum = getMaximumDelaySamples();

    // The spread moves once per sample, the same for both channels.
    auto* spreads = loopScratch.getWritePointer (maxChannels);
    // The values sit in the scratch channel behind the audio ones. Stepping the ramp inside the
    // channel loop would move it twice per sample in stereo.
    for (int k = 0; k < numSamples; ++k)
        spreads[k] = spreadRamp.getNextValue();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        const auto* d = delayTimes.getReadPointer (channel);
        auto* io = block.getChannelPointer ((size_t) channel);
        auto* wet = loopScratch.getWritePointer (channel);
        auto& fb = feedbackValue[(size_t) channel];
        auto& ramp = feedbackRamps[(size_t) channel];

        // Taps are at least D long, so a piece of floor (min D) samples reads only what
        // was written before it.
        const int pieceLength = juce::jmax (1, static_cast<int> (std::floor (juce::FloatVectorOperations::findMinimum (d, numSamples))));

        // With a shortest delay of 100.7 samples, a 256-sample block runs as pieces of 100, 100
        // and 56.
        for (int start = 0; start < numSamples; start += pieceLength)
        {
            const int end = juce::jmin (numSamples, start + pieceLength);

            for (int k = start; k < end; ++k)
            {
                const float D = d[k];
                const float h = spreads[k];
                // For D = 1000 and h = 0.1 the taps lie at 1000, 1100, 1200 and 1300 samples. The
                // last argument moves the read pointer on, which may happen once per memory and
                // sample, so the first two plain reads pass false.
                float sum = plainMemory.popSample (channel, D, false);
                sum += plainMemory.popSample (channel, juce::jmin (maximum, (1.0f + h) * D), false);
                sum += plainMemory.popSample (channel, juce::jmin (maximum, (1.0f + 2.0f * h) * D), true);
                sum += loopMemory.popSample (channel, juce::jmin (maximum, (1.0f + 3.0f * h) * D), true);
                wet[k] = runStages (channel, sum);
            }

            for (int k = start; k < end; ++k)
            {
                const float x = FxStateGuard::finiteOrZero (io[k]);
                plainMemory.pushSample (channel, x);
                // fb still holds the value from the previous sample here, which makes the loop one
                // sample longer than the tap. The tanh below keeps it between -1 and 1 whatever
                // the feedback gain.
                loopMemory.pushSample (channel, FxStateGuard::finiteOrZero (x - fb));
                fb = std::tanh (ramp.getNextValue() * wet[k]);
                io[k] = wet[k];
            }
        }
    }
}
