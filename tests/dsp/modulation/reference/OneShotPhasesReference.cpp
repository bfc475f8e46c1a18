/*
 * Adds the increment once a sample in double and returns the last sum unrounded, so a next block
 * can carry on from it.
 */
#include "tests/dsp/modulation/reference/OneShotPhasesReference.h"

#include <juce_core/juce_core.h>

double referenceOneShotPhases (double phase, double increment, double end, float* out, int numSamples) noexcept
{
    double p = phase;

    for (int i = 0; i < numSamples; ++i)
    {
        p = juce::jmin (p + increment, end);
        out[i] = static_cast<float> (p);
    }

    return p;
}
