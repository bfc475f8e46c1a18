#pragma once

#include <juce_dsp/juce_dsp.h>
#include <vector>

/** Owns zeroed audio storage whose every channel starts on a 16-byte boundary, and
    hands out one AudioBlock view of it. Allocates only in allocate(). */
class AlignedBlockStorage
{
public:
    void allocate (size_t numChannels, size_t numSamples);

    juce::dsp::AudioBlock<float> getBlock() const noexcept { return block; }

private:
    juce::HeapBlock<char> memory;
    std::vector<float*> channels;
    juce::dsp::AudioBlock<float> block;
};
