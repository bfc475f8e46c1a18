#pragma once

#include "dsp/common/ShapeTables.h"

#include <vector>

/** The envelope follower's RMS detector as it ran before its squares and roots took lanes:
    one sample at a time. */
void referenceRmsEnvelope (RmsDetector& detector, float* samples, int numSamples) noexcept;

/** The detector's delay line as it ran before it wrote a block at once: the ring (a power of
    two long), its write index, the whole delay and its fraction, one sample at a time. */
struct ReferenceDelay
{
    std::vector<float> ring;
    unsigned int writeIndex = 0;

    void process (unsigned int delayInt, float delayFraction, float* samples, int numSamples) noexcept;
};
