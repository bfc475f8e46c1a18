#include "dsp/common/LatencyDelay.h"

#include <algorithm>
#include <cstring>

void LatencyDelay::prepare (int numChannels, int newMaximumDelay)
{
    maximumDelay = juce::jmax (0, newMaximumDelay);
    const int size = juce::jmax (1, maximumDelay);
    history.setSize (juce::jmax (1, numChannels), size);
    nextHistory.setSize (history.getNumChannels(), size);
    delay = 0;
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

        remember (channel, in, n);

        if (n > delay)
        {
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

void LatencyDelay::push (const juce::dsp::AudioBlock<const float>& input) noexcept
{
    const auto numDelayed = juce::jmin (input.getNumChannels(), static_cast<size_t> (history.getNumChannels()));

    if (delay == 0 || numDelayed == 0)
        return;

    // Straight into the memory (nothing reads it meanwhile), as remember() would leave it.
    const int n = static_cast<int> (input.getNumSamples());

    for (size_t channel = 0; channel < numDelayed; ++channel)
    {
        const auto* in = input.getChannelPointer (channel);
        auto* memory = history.getWritePointer (static_cast<int> (channel));

        if (n >= delay)
        {
            std::copy (in + n - delay, in + n, memory);
        }
        else
        {
            std::copy (memory + n, memory + delay, memory);
            std::copy (in, in + n, memory + delay - n);
        }
    }
}

void LatencyDelay::keepRemembered (size_t channel) noexcept
{
    const auto c = static_cast<int> (channel);
    juce::FloatVectorOperations::copy (history.getWritePointer (c), nextHistory.getReadPointer (c), delay);
}
