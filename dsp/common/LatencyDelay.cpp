/*
 * Delays audio by a whole number of samples, with each channel's last `delay` input samples held
 * at the front of its history row, oldest first. A block's output is that history followed by the
 * block's own earliest samples, and the block's newest samples then become the history for the
 * next call. process() picks a route per channel: in place it goes through the spare rows, while a
 * separate output is served from the history directly. push() updates the same history without
 * producing output, so it can alternate with process() without a gap. prepare() must size the rows
 * before a delay above 0 can be set.
 */
#include "dsp/common/LatencyDelay.h"

#include <cstring>

void LatencyDelay::prepare (int numChannels, int newMaximumDelay)
{
    maximumDelay = juce::jmax (0, newMaximumDelay);
    const int size = juce::jmax (1, maximumDelay);
    history.setSize (juce::jmax (1, numChannels), size);
    nextHistory.setSize (history.getNumChannels(), size);
    delay = 0;
    // Only the history needs clearing: remember() fills the first `delay` spare samples before
    // keepRemembered() copies them back.
    reset();
}

void LatencyDelay::reset() noexcept
{
    history.clear();
}

void LatencyDelay::setDelay (int samples) noexcept
{
    const int newDelay = juce::jlimit (0, maximumDelay, samples);

    if (newDelay == delay)
        return;

    // Going from 3 to 5 moves samples 0..2 to 2..4 and clears 0..1; going from 5 to 3 moves 2..4
    // to 0..2 and clears nothing. The ranges can overlap, hence memmove.
    const int kept = juce::jmin (delay, newDelay);

    for (int channel = 0; channel < history.getNumChannels(); ++channel)
    {
        auto* memory = history.getWritePointer (channel);
        std::memmove (memory + newDelay - kept, memory + delay - kept, static_cast<size_t> (kept) * sizeof (float));
        juce::FloatVectorOperations::clear (memory, newDelay - kept);
    }

    delay = newDelay;
}

void LatencyDelay::remember (size_t channel, const float* input, int numSamples) noexcept
{
    const auto c = static_cast<int> (channel);
    auto* next = nextHistory.getWritePointer (c);

    // Into the spare memory first: the caller still reads the old one, and the input may be
    // the output.
    if (numSamples >= delay)
    {
        juce::FloatVectorOperations::copy (next, input + numSamples - delay, delay);
    }
    else
    {
        // With a delay of 5 and 2 new samples, history 2..4 lands at 0..2 and the input at 3..4;
        // the two oldest samples drop out.
        juce::FloatVectorOperations::copy (next, history.getReadPointer (c, numSamples), delay - numSamples);
        juce::FloatVectorOperations::copy (next + delay - numSamples, input, numSamples);
    }
}

void LatencyDelay::process (const juce::dsp::AudioBlock<float>& block) noexcept
{
    // Undelayed, a block in place stays as it is (an engine with the unit's whole latency).
    if (delay > 0)
        process (block, block);
}

void LatencyDelay::process (const juce::dsp::AudioBlock<const float>& input,
                            const juce::dsp::AudioBlock<float>& output) noexcept
{
    jassert (input.getNumSamples() == output.getNumSamples() && input.getNumChannels() <= output.getNumChannels());

    const int n = static_cast<int> (input.getNumSamples());
    const auto numChannels = input.getNumChannels();
    const auto numDelayed = juce::jmin (numChannels, static_cast<size_t> (history.getNumChannels()));

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        const auto* in = input.getChannelPointer (channel);
        auto* out = output.getChannelPointer (channel);

        if (channel >= numDelayed || delay == 0)
        {
            if (out != in)
                juce::FloatVectorOperations::copy (out, in, n);
            continue;
        }

        if (out != in)
        {
            delayInto (channel, in, out, n);
            continue;
        }

        // This must come before the output is written, which overwrites the input. With a delay of
        // 3, history x y z and input a b c d e, the spare row takes c d e and the block becomes x
        // y z a b.
        remember (channel, in, n);

        if (n > delay)
        {
            // The shift comes before the history is copied in, as that copy overwrites the first
            // `delay` input samples.
            std::memmove (out + delay, in, static_cast<size_t> (n - delay) * sizeof (float));
            juce::FloatVectorOperations::copy (out, history.getReadPointer (static_cast<int> (channel)), delay);
        }
        else
        {
            juce::FloatVectorOperations::copy (out, history.getReadPointer (static_cast<int> (channel)), n);
        }

        keepRemembered (channel);
    }
}

void LatencyDelay::delayInto (size_t channel, const float* input, float* output, int numSamples) noexcept
{
    // Another buffer (the dry store): the memory goes out first and then takes the input's
    // newest samples, without the spare memory.
    auto* memory = history.getWritePointer (static_cast<int> (channel));

    if (numSamples > delay)
    {
        juce::FloatVectorOperations::copy (output, memory, delay);
        juce::FloatVectorOperations::copy (output + delay, input, numSamples - delay);
        juce::FloatVectorOperations::copy (memory, input + numSamples - delay, delay);
    }
    else
    {
        juce::FloatVectorOperations::copy (output, memory, numSamples);
        // The oldest numSamples have just gone out, so the rest move to the front and leave room
        // for the input at the end. At numSamples equal to delay nothing is left to move.
        std::memmove (memory, memory + numSamples, static_cast<size_t> (delay - numSamples) * sizeof (float));
        juce::FloatVectorOperations::copy (memory + delay - numSamples, input, numSamples);
    }
}

void LatencyDelay::push (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    const auto numDelayed = juce::jmin (input.getNumChannels(), static_cast<size_t> (history.getNumChannels()));

    if (delay == 0 || numDelayed == 0)
        return;

    // Straight into the memory (nothing reads it meanwhile), as remember() would leave it;
    // the channels' pointers taken once (a block is mostly longer than the delay).
    const auto n = input.getNumSamples();
    const auto kept = static_cast<size_t> (delay);
    auto* const* memory = history.getArrayOfWritePointers();

    if (n >= kept)
    {
        for (size_t channel = 0; channel < numDelayed; ++channel)
            std::memcpy (memory[channel], input.getChannelPointer (channel) + n - kept, kept * sizeof (float));

        return;
    }

    for (size_t channel = 0; channel < numDelayed; ++channel)
    {
        std::memmove (memory[channel], memory[channel] + n, (kept - n) * sizeof (float));
        std::memcpy (memory[channel] + kept - n, input.getChannelPointer (channel), n * sizeof (float));
    }
}

// Copies one channel instead of swapping the buffers, because later channels in the same process()
// call still read their old history.
void LatencyDelay::keepRemembered (size_t channel) noexcept
{
    const auto c = static_cast<int> (channel);
    juce::FloatVectorOperations::copy (history.getWritePointer (c), nextHistory.getReadPointer (c), delay);
}
