/*
 * Delays audio through one ring per channel: push copies a block in at writePosition and moves
 * that on, and read copies out a stretch counted back from there. A piece's push therefore comes
 * before its read.
 */
#include "dsp/common/BypassDelay.h"

void BypassDelay::prepare (int numChannels, int newMaximumDelay, int newMaximumPush)
{
    maximumDelay = juce::jmax (0, newMaximumDelay);
    // At least 1, so the ring is never empty and the modulo in push and read has a divisor.
    maximumPush = juce::jmax (1, newMaximumPush);
    memory.setSize (juce::jmax (1, numChannels), maximumDelay + maximumPush);
    reset();
}

void BypassDelay::reset() noexcept
{
    memory.clear();
    writePosition = 0;
}

void BypassDelay::push (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    jassert (static_cast<int> (input.getNumSamples()) <= maximumPush);

    const int size = memory.getNumSamples();
    const int n = juce::jmin (static_cast<int> (input.getNumSamples()), maximumPush);
    // The part that fits before the ring's end; the rest wraps. With size 10, writePosition 8 and
    // n 5, 2 samples go to the end and 3 to the start.
    const int first = juce::jmin (n, size - writePosition);
    const auto numChannels = juce::jmin (input.getNumChannels(), static_cast<size_t> (memory.getNumChannels()));

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        const auto* in = input.getChannelPointer (channel);
        auto* ring = memory.getWritePointer (static_cast<int> (channel));
        juce::FloatVectorOperations::copy (ring + writePosition, in, first);
        if (first < n)
            juce::FloatVectorOperations::copy (ring, in + first, n - first);
    }

    writePosition = (writePosition + n) % size;
}

void BypassDelay::read (const juce::dsp::AudioBlock<float>& output, int delay, int newerSamples) const noexcept
{
    jassert (newerSamples >= 0 && static_cast<int> (output.getNumSamples()) + newerSamples <= maximumPush);

    const int size = memory.getNumSamples();
    const int newer = juce::jlimit (0, maximumPush, newerSamples);
    const int n = juce::jmin (static_cast<int> (output.getNumSamples()), maximumPush - newer);
    // The remainder can be negative, so size is added before the second modulo. With size 10,
    // writePosition 2, newer 0, n 4 and delay 3, -5 becomes 5 and the samples at 5 to 8 are read.
    const int start = ((writePosition - newer - n - juce::jlimit (0, maximumDelay, delay)) % size + size) % size;
    const int first = juce::jmin (n, size - start);
    const auto numChannels = juce::jmin (output.getNumChannels(), static_cast<size_t> (memory.getNumChannels()));

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        const auto* ring = memory.getReadPointer (static_cast<int> (channel));
        auto* out = output.getChannelPointer (channel);
        juce::FloatVectorOperations::copy (out, ring + start, first);
        if (first < n)
            juce::FloatVectorOperations::copy (out + first, ring, n - first);
    }
}
