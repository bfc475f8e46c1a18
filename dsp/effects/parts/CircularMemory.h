#pragma once

#include <juce_dsp/juce_dsp.h>
#include <vector>

/** One and a half seconds of samples per channel, with pointers to each channel's first
    sample, its last sample and the sample before the last. */
class CircularMemory
{
public:
    /** Allocates floor (1.5 x rate) + 1 samples per channel of the spec and sets the pointers. */
    void prepare (const juce::dsp::ProcessSpec& spec);
    /** Zeroes every buffer. */
    void clear() noexcept;

    int getLength() const noexcept { return length; }
    int getNumChannels() const noexcept { return (int) buffers.size(); }

    struct ChannelPointers
    {
        float* first = nullptr;
        float* last = nullptr;
        float* beforeLast = nullptr;
    };

    const ChannelPointers& getPointers (int channel) const noexcept { return pointers[(size_t) channel]; }

private:
    juce::dsp::ProcessSpec spec {};
    int length = 0;
    std::vector<std::vector<float>> buffers;
    std::vector<ChannelPointers> pointers;
};
