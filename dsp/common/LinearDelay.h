#pragma once

#include <algorithm>
#include <vector>

/** A one-channel delay line with linear interpolation, run in place over a block: the same
    values as juce::dsp::DelayLine with linear interpolation (y = x[n - d] + f (x[n - d - 1] -
    x[n - d]) for a delay of d whole samples and a fraction f), kept in a ring of a power of
    two, so each sample costs a few operations instead of two calls with index arithmetic. */
class LinearDelay
{
public:
    /** Sizes the ring for delays up to maximumDelay samples and clears it; the delay becomes 0. */
    void prepare (int maximumDelay);

    /** The delay in samples, clamped to 0..maximum. */
    void setDelay (float samples) noexcept;
    float getDelay() const noexcept { return delay; }
    int getMaximumDelay() const noexcept { return maximumDelay; }

    /** Silence in the ring. */
    void reset() noexcept;

    /** Writes each sample into the ring and replaces it by the delayed one. */
    void process (float* samples, int numSamples) noexcept { process (samples, samples, numSamples); }

    /** Writes n input samples into the ring and the delayed ones into output (which may be
        the input itself). */
    void process (const float* input, float* output, int numSamples) noexcept;

    /** Where process would write the n input samples whole into the ring and then read
        each delayed sample's two neighbours from one stretch of it (the delay short of the
        ring by n, neither the writes nor the reads reaching its end): writes them and
        returns the stretch, s[i] and s[i + 1] the older and newer neighbours of delayed
        sample i, for a reader that interpolates with getFraction before the line is written
        again. Otherwise writes nothing and returns nullptr: the block goes to process. */
    const float* pushStretch (const float* input, int numSamples) noexcept
    {
        const float* older = nullptr;
        if (float* block = stretchSpace (numSamples, older))
            std::copy (input, input + numSamples, block);
        return older;
    }

    /** pushStretch for a caller that writes the block into the ring itself (all n samples,
        before it reads the stretch): returns where they go and sets older to the stretch,
        or returns nullptr with nothing moved. */
    float* stretchSpace (int numSamples, const float*& older) noexcept
    {
        // The mask is the ring's size less one, and 0 only before prepare sized it.
        if (mask == 0 || numSamples < 1)
            return nullptr;

        const auto n = static_cast<unsigned int> (numSamples);
        const unsigned int w = writeIndex, first = (w - delayInt - 1u) & mask;

        // The blocks process writes whole into the ring before it reads them in one stretch.
        if (delayInt + n > mask || w + n > mask + 1u || first + n > mask)
            return nullptr;

        writeIndex = (w + n) & mask;
        older = ring.data() + first;
        return ring.data() + w;
    }

    /** The delay's fraction of a sample, which the newer neighbour's weight leaves over. */
    float getFraction() const noexcept { return delayFraction; }

private:
    std::vector<float> ring;
    unsigned int mask = 0;
    unsigned int writeIndex = 0;
    int maximumDelay = 0;
    float delay = 0.0f;
    unsigned int delayInt = 0;
    float delayFraction = 0.0f;
};
