/*
 * Reverses audio in place using one write position and a read position derived from it, so the two
 * cannot drift apart. Each channel starts from the same stored position, which moves on only after
 * all of them have run.
 */
#include "dsp/effects/units/delay/ReverseBuffer.h"

#include <cmath>

ReverseBuffer::ReverseBuffer()
    // 257 points put table entries at exactly 0, 0.5 and 1, so the boundaries are silent.
    : window ([] (float x) { return windowShape (x); }, 0.0f, 1.0f, 257)
{
}

float ReverseBuffer::windowShape (float x) noexcept
{
    const float shifted = x + 0.5f;
    // x = 0.25 gives a = 0.5 and a window of 1; x = 0 and x = 0.5 give 0. The 25th power keeps the
    // dips narrow: at x = 0.05 the result is already about 0.996.
    const float a = 2.0f * (shifted - std::floor (shifted)) - 1.0f;
    return 1.0f - std::pow (std::abs (2.0f * std::abs (a) - 1.0f), 25.0f);
}

void ReverseBuffer::prepare (const juce::dsp::ProcessSpec& spec)
{
    length = juce::jmax (1, static_cast<int> (spec.sampleRate));
    inverseLength = 1.0f / static_cast<float> (length);
    memory.setSize (maxChannels, length + 16);
    reset();
}

void ReverseBuffer::reset() noexcept
{
    memory.clear();
    writePosition = 0;
}

size_t ReverseBuffer::getMemoryBytes() const noexcept
{
    return static_cast<size_t> (memory.getNumChannels()) * static_cast<size_t> (memory.getNumSamples()) * sizeof (float);
}

void ReverseBuffer::process (const juce::dsp::AudioBlock<float>& block) noexcept
{
    const int numSamples = static_cast<int> (block.getNumSamples());
    const int numChannels = juce::jmin (maxChannels, static_cast<int> (block.getNumChannels()));

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* data = block.getChannelPointer (static_cast<size_t> (channel));
        auto* stored = memory.getWritePointer (channel);
        int position = writePosition;

        for (int k = 0; k < numSamples; ++k)
        {
            // With a length of 8, writes at 0, 1, 2, 3, 4 read 0, 7, 6, 5, 4. Position 0 is a case
            // of its own because 8 - 0 would lie outside the ring.
            stored[position] = data[k];
            // The reader runs backwards from the writer; they meet at 0 and at L/2.
            const int readPosition = position == 0 ? 0 : length - position;
            data[k] = stored[readPosition] * window.processSample (static_cast<float> (readPosition) * inverseLength);

            if (++position >= length)
                position = 0;
        }
    }

    // The sum is taken in 64 bits so it cannot overflow before it wraps.
    writePosition = static_cast<int> ((static_cast<juce::int64> (writePosition) + numSamples) % length);
}
