/*
 * Steps two recursions a sample at a time, overwriting the samples and leaving the state ready for
 * the next block.
 */
#include "tests/dsp/modulation/reference/EnvelopeReference.h"

#include <cmath>

void referenceRmsEnvelope (RmsDetector& detector, float* samples, int numSamples) noexcept
{
    const float c = detector.coefficient;
    float m = detector.mean;

    for (int i = 0; i < numSamples; ++i)
    {
        m = c * samples[i] * samples[i] + (1.0f - c) * m;
        samples[i] = std::sqrt (m);
    }

    detector.mean = (m > -1.0e-8f && m < 1.0e-8f) ? 0.0f : m;
}

void ReferenceDelay::process (unsigned int delayInt, float delayFraction, float* samples, int numSamples) noexcept
{
    if (ring.empty())
        return;

    float* data = ring.data();
    const auto mask = static_cast<unsigned int> (ring.size() - 1);
    unsigned int w = writeIndex;

    for (int i = 0; i < numSamples; ++i, ++w)
    {
        // Written before the reads, so a delay of 0 gives the present sample. With delayInt 2 and
        // a fraction of 0.25, the result is 0.75 of the sample two back plus 0.25 of the one three
        // back.
        data[w & mask] = samples[i];
        const float newer = data[(w - delayInt) & mask];
        const float older = data[(w - delayInt - 1u) & mask];
        samples[i] = newer + delayFraction * (older - newer);
    }

    writeIndex = w & mask;
}
