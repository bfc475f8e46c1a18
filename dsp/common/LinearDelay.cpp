#include "dsp/common/LinearDelay.h"

#include "base/VectorClones.h"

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

namespace
{
// n outputs from a stretch of the ring that does not wrap: each reads the sample before it
// (older) and its own (newer).
KW_VECTOR_CLONES void interpolateRun (const float* older, float fraction, float* out, int n) noexcept
{
    for (int i = 0; i < n; ++i)
        out[i] = older[i + 1] + fraction * (older[i] - older[i + 1]);
}

// interpolateRun and the block's writes into the ring in one pass, for reads that all lie
// before the first write (a delay of at least the block's length). The output may be the
// input itself, never the ring.
KW_VECTOR_CLONES void writeAndInterpolateRun (const float* input, float* __restrict written,
                                              const float* __restrict older, float fraction, float* out,
                                              int n) noexcept
{
    for (int i = 0; i < n; ++i)
    {
        written[i] = input[i];
        out[i] = older[i + 1] + fraction * (older[i] - older[i + 1]);
    }
}
} // namespace

void LinearDelay::process (const float* input, float* output, int numSamples) noexcept
{
    if (ring.empty() || numSamples < 1)
        return;

    float* data = ring.data();
    const auto n = static_cast<unsigned int> (numSamples);
    const auto size = static_cast<unsigned int> (ring.size());

    if (delayInt + n >= size)
    {
        // The block would write over samples it still reads: one sample at a time.
        unsigned int w = writeIndex;
        for (int i = 0; i < numSamples; ++i, ++w)
        {
            data[w & mask] = input[i];
            const float newer = data[(w - delayInt) & mask];
            const float older = data[(w - delayInt - 1u) & mask];
            output[i] = newer + delayFraction * (older - newer);
        }

        writeIndex = w & mask;
        return;
    }

    // The whole block goes into the ring first (it overwrites nothing the block reads), then
    // the reads run in stretches that do not wrap, with the same arithmetic as one at a time.
    const unsigned int w = writeIndex;
    unsigned int older = (w - delayInt - 1u) & mask;

    if (w + n <= size && older + n <= mask)
    {
        // Most blocks: neither the writes nor the reads reach the ring's end.
        if (delayInt >= n)
        {
            writeAndInterpolateRun (input, data + w, data + older, delayFraction, output, numSamples);
        }
        else
        {
            std::copy (input, input + n, data + w);
            interpolateRun (data + older, delayFraction, output, numSamples);
        }

        writeIndex = (w + n) & mask;
        return;
    }

    const unsigned int firstPart = std::min (n, size - w);
    std::copy (input, input + firstPart, data + w);
    std::copy (input + firstPart, input + n, data);

    unsigned int done = 0;

    while (done < n)
    {
        if (older == mask)
        {
            // The one sample whose newer neighbour is the ring's first.
            output[done] = data[0] + delayFraction * (data[mask] - data[0]);
            ++done;
            older = 0;
            continue;
        }

        const unsigned int run = std::min (n - done, mask - older);
        interpolateRun (data + older, delayFraction, output + done, static_cast<int> (run));
        done += run;
        older = (older + run) & mask;
    }

    writeIndex = (w + n) & mask;
}
