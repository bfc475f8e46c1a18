/*
 * Holds one sample of the previous block over the start of each bus channel; next runs before
 * fill, as it sets the sample and the reach that fill uses.
 */
#include "tests/dsp/modulation/reference/HoldFillReference.h"

#include <algorithm>

int HoldFillReference::heldSample (int previous, int busLength) noexcept
{
    // On a bus of 512, a previous block of 512 gives 510 and one of 100 gives 99.
    return previous > 0 ? juce::jlimit (0, busLength - 1, juce::jmin (previous - 1, busLength - 2)) : -1;
}

void HoldFillReference::next (int previous, int numSamples, int busLength) noexcept
{
    held = heldSample (previous, busLength);
    // The old extent is the lower limit, so a shorter block does not shrink the reach.
    extent = juce::jlimit (extent, busLength, numSamples);
}

void HoldFillReference::fill (const juce::dsp::AudioBlock<float>& bus) const noexcept
{
    if (held < 0)
        return;

    for (size_t channel = 0; channel < juce::jmin (bus.getNumChannels(), size_t { 56 }); ++channel)
    {
        auto* samples = bus.getChannelPointer (channel);
        std::fill (samples, samples + extent, samples[held]);
    }
}
