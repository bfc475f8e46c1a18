#include "dsp/common/BlockModReads.h"

void BlockModReads::workOut (int numSamples) noexcept
{
    const int available = juce::jmin (numSamples, static_cast<int> (bus.getNumSamples()));
    length = numSamples;
    channels = available < 1 ? 0u : static_cast<unsigned int> (bus.getNumChannels());
    index = static_cast<size_t> (juce::jmax (0, juce::jmin (available - 1, 128)));
}
