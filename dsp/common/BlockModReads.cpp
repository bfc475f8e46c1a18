#include "dsp/common/BlockModReads.h"

void BlockModReads::workOut (int numSamples) noexcept
{
    const int available = juce::jmin (numSamples, static_cast<int> (bus.getNumSamples()));
    length = numSamples;
    // No source names a channel past the table (ModulatedParam keeps them to 0..maxSource).
    channels = available < 1 ? 0u : static_cast<unsigned int> (juce::jmin (bus.getNumChannels(), samples.size()));
    const auto index = static_cast<size_t> (juce::jmax (0, juce::jmin (available - 1, 128)));

    for (size_t channel = 0; channel < channels; ++channel)
        samples[channel] = bus.getChannelPointer (channel) + index;
}
