#pragma once

#include "dsp/effects/units/reverb/PlateDelayRing.h"

/** Schroeder allpass of a fixed length in samples: w = x - g s[D], written; y = g w + s[D]. */
class DiffusionAllpass
{
public:
    /** Allocates the ring for the length (samples) and clears it. */
    void prepare (int lengthInSamples, float coefficient)
    {
        length = lengthInSamples;
        g = coefficient;
        ring.allocate (length);
    }

    void reset() noexcept { ring.clear(); }

    float processSample (float x) noexcept
    {
        const float delayed = ring.read (length);
        const float w = x - g * delayed;
        ring.write (w);
        return g * w + delayed;
    }

    void process (float* samples, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            samples[i] = processSample (samples[i]);
    }

    int getLength() const noexcept { return length; }
    size_t getMemorySamples() const noexcept { return ring.getSize(); }

private:
    PlateDelayRing ring;
    int length = 1;
    float g = 0.5f;
};
