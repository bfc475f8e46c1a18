/*
 * Sums three formant bands that all hear the same input. Each piece is copied, filtered by every
 * band into its own pair of scratch channels, and then overwritten with the scaled sum, so no dry
 * signal remains in the processed channels. prepare sets the piece length and the buffers that
 * process relies on.
 */
#include "dsp/effects/units/filter/FormantBandUnit.h"

#include <cmath>

void FormantBandUnit::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax (8000.0, spec.sampleRate);
    maxBlock = juce::jmax (1, (int) spec.maximumBlockSize);
    const juce::dsp::ProcessSpec own { sampleRate, (juce::uint32) maxBlock, 2 };

    for (auto& band : bands)
        band.prepare (own);

    // Band b owns channels 2b and 2b + 1, so the last one uses 4 and 5.
    scratch.setSize (2 * numBands, maxBlock);
    inputCopy.setSize (2, maxBlock);
    reset();
}

void FormantBandUnit::reset()
{
    for (auto& band : bands)
        band.reset();

    outputLevel.reset (static_cast<int> (std::floor (0.055 * sampleRate)));
    outputLevel.setCurrentAndTargetValue (outputLevel.getTargetValue());
    scratch.clear();
    inputCopy.clear();
}

void FormantBandUnit::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    auto& io = context.getOutputBlock();
    const auto channels = juce::jmin ((size_t) 2, io.getNumChannels());
    // A bypassed call leaves the block as it is, and band states and ramps stand still.
    if (context.isBypassed || channels == 0)
        return;

    // Pieces of at most the prepared length, so the scratch always fits.
    for (size_t start = 0; start < io.getNumSamples(); start += (size_t) maxBlock)
    {
        // With 512 prepared, 1200 samples run as 512, 512 and 176.
        const auto n = juce::jmin ((size_t) maxBlock, io.getNumSamples() - start);
        auto block = io.getSubsetChannelBlock (0, channels).getSubBlock (start, n);

        auto copy = juce::dsp::AudioBlock<float> (inputCopy).getSubsetChannelBlock (0, channels).getSubBlock (0, n);
        copy.copyFrom (block);

        juce::dsp::AudioBlock<float> all (scratch);
        for (size_t b = 0; b < (size_t) numBands; ++b)
            bands[b].process (copy, all.getSubsetChannelBlock (2 * b, channels).getSubBlock (0, n));

        // The first band replaces the input and the others add to it.
        block.copyFrom (all.getSubsetChannelBlock (0, channels).getSubBlock (0, n));
        for (size_t b = 1; b < (size_t) numBands; ++b)
            block.add (all.getSubsetChannelBlock (2 * b, channels).getSubBlock (0, n));

        block.multiplyBy (1.8f);
        // The ramp continues across pieces, so splitting a block does not change it.
        block.multiplyBy (outputLevel);
    }
}
