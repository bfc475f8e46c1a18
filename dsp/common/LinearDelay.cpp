#include "dsp/common/LinearDelay.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <cmath>

void LinearDelay::prepare (int newMaximumDelay)
{
    maximumDelay = std::max (newMaximumDelay, 0);

    // Room for the oldest sample read, one before the longest delay, and the one written.
    ring.assign (static_cast<size_t> (juce::nextPowerOfTwo (maximumDelay + 2)), 0.0f);
    mask = static_cast<unsigned int> (ring.size() - 1);
    writeIndex = 0;
    setDelay (0.0f);
}

void LinearDelay::setDelay (float samples) noexcept
{
    delay = juce::jlimit (0.0f, static_cast<float> (maximumDelay), samples);
    const auto whole = static_cast<int> (std::floor (delay));
    delayInt = static_cast<unsigned int> (whole);
    delayFraction = delay - static_cast<float> (whole);
}

void LinearDelay::reset() noexcept
{
    std::fill (ring.begin(), ring.end(), 0.0f);
    writeIndex = 0;
}

void LinearDelay::process (float* samples, int numSamples) noexcept
{
    if (ring.empty())
        return;

    float* data = ring.data();
    unsigned int w = writeIndex;

    for (int i = 0; i < numSamples; ++i, ++w)
    {
        data[w & mask] = samples[i];
        const float newer = data[(w - delayInt) & mask];
        const float older = data[(w - delayInt - 1u) & mask];
        samples[i] = newer + delayFraction * (older - newer);
    }

    writeIndex = w & mask;
}
