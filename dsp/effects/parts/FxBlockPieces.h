#pragma once

#include <juce_dsp/juce_dsp.h>

/** Runs a function over consecutive pieces of a block, each at most maxLength samples long,
    so a block longer than a unit was prepared for is processed in pieces. */
template <typename Function>
void forEachBlockPiece (const juce::dsp::AudioBlock<float>& block, size_t maxLength, Function&& function)
{
    const size_t total = block.getNumSamples();
    const size_t step = juce::jmax ((size_t) 1, maxLength);

    for (size_t start = 0; start < total; start += step)
        function (block.getSubBlock (start, juce::jmin (step, total - start)));
}

/** The frame of a unit's process: a bypassed context copies its input to its output;
    otherwise the first numChannels channels (further ones pass unchanged) run through the
    function in pieces of at most maxLength samples. */
template <typename Function>
void processInPieces (const juce::dsp::ProcessContextReplacing<float>& context, size_t numChannels, size_t maxLength,
                      Function&& function)
{
    if (context.isBypassed)
    {
        if (context.usesSeparateInputAndOutputBlocks())
            context.getOutputBlock().copyFrom (context.getInputBlock());
        return;
    }

    // Decaying loops would otherwise spend their tails in denormal arithmetic.
    const juce::ScopedNoDenormals noDenormals;
    const auto& block = context.getOutputBlock();
    const auto channels = juce::jmin (numChannels, block.getNumChannels());

    if (channels > 0)
        forEachBlockPiece (block.getSubsetChannelBlock (0, channels), maxLength, function);
}

/** Detector input of a dynamics unit: per sample the larger magnitude of the first two
    channels (the larger signed sample would miss a channel's negative peaks whenever the
    other channel is higher). Returns the largest value written. */
inline float louderChannelMagnitude (const juce::dsp::AudioBlock<float>& block, float* levels) noexcept
{
    const float* left = block.getChannelPointer (0);
    const float* right = block.getNumChannels() > 1 ? block.getChannelPointer (1) : left;
    float peak = 0.0f;

    for (size_t i = 0; i < block.getNumSamples(); ++i)
    {
        levels[i] = juce::jmax (std::abs (left[i]), std::abs (right[i]));
        peak = juce::jmax (peak, levels[i]);
    }

    return peak;
}
