/*
 * Sizes and clears the per-channel rings that push and read index.
 */
#include "dsp/effects/parts/ModulatedDelayMemory.h"

#include <algorithm>

void ModulatedDelayMemory::prepare (int numChannels, int newMaximumDelay)
{
    maximumDelay = std::max (0, newMaximumDelay);
    maxDelayFloat = static_cast<float> (maximumDelay);
    // Reading at delay 4 also touches the sample 5 back, so a maximum of 4 needs 6 slots.
    size = maximumDelay + 2;
    storage.assign ((size_t) (std::max (1, numChannels) * size), 0.0f);
    writeIndex.assign ((size_t) std::max (1, numChannels), 0);
}

void ModulatedDelayMemory::reset() noexcept
{
    std::fill (storage.begin(), storage.end(), 0.0f);
    std::fill (writeIndex.begin(), writeIndex.end(), 0);
}
