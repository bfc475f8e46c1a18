/*
 * Carves one zeroed allocation into equally spaced channels and wraps the channel pointers in an
 * AudioBlock.
 */
#include "base/AlignedBlockStorage.h"

void AlignedBlockStorage::allocate (size_t numChannels, size_t numSamples)
{
    constexpr size_t alignment = 16;
    constexpr size_t floatsPerAlignment = alignment / sizeof (float);
    // Rounded up to whole groups of 4 floats: 5 samples give a stride of 8, so the next channel
    // starts aligned too.
    const size_t stride = (numSamples + floatsPerAlignment - 1) / floatsPerAlignment * floatsPerAlignment;

    memory.allocate (numChannels * stride * sizeof (float) + alignment, true);
    auto* first = reinterpret_cast<float*> (juce::snapPointerToAlignment (memory.get(), alignment));

    channels.resize (numChannels);
    for (size_t c = 0; c < numChannels; ++c)
        channels[c] = first + c * stride;

    block = juce::dsp::AudioBlock<float> (channels.data(), numChannels, numSamples);
}
