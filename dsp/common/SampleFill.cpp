/*
 * Runs simple arithmetic over sample arrays in place, one loop per operation, with no state kept
 * between calls. Each step reads and writes a single index, which is why a source may be the
 * samples themselves. A count below 1 leaves the samples untouched.
 */
#include "dsp/common/SampleFill.h"

#include "base/VectorClones.h"

KW_VECTOR_CLONES void fillSamples (float* samples, float value, int numSamples) noexcept
{
    fillRun (samples, 0, numSamples, value);
}

KW_VECTOR_CLONES void scaleSamples (float* samples, float gain, int numSamples) noexcept
{
    KW_FOUR_STEPS_A_TURN
    for (int i = 0; i < numSamples; ++i)
        samples[i] *= gain;
}

KW_VECTOR_CLONES void scaleSamples (float* samples, const float* gains, int numSamples) noexcept
{
    KW_FOUR_STEPS_A_TURN
    for (int i = 0; i < numSamples; ++i)
        samples[i] *= gains[i];
}

KW_VECTOR_CLONES void addScaledSamples (float* samples, const float* source, float scale, int numSamples) noexcept
{
    KW_FOUR_STEPS_A_TURN
    for (int i = 0; i < numSamples; ++i)
        samples[i] += source[i] * scale;
}

KW_VECTOR_CLONES void multiplyByScaledSamples (float* samples, const float* source, float scale, int numSamples) noexcept
{
    // The source is scaled first, then multiplied in: when it is the samples themselves, 0.5 with
    // a scale of 3 becomes 0.5 times 1.5, or 0.75.
    KW_FOUR_STEPS_A_TURN
    for (int i = 0; i < numSamples; ++i)
        samples[i] *= source[i] * scale;
}

KW_VECTOR_CLONES void copyScaledSamples (float* samples, const float* source, float scale, int numSamples) noexcept
{
    KW_FOUR_STEPS_A_TURN
    for (int i = 0; i < numSamples; ++i)
        samples[i] = source[i] * scale;
}

KW_VECTOR_CLONES void clipSamples (float* samples, float lo, float hi, int numSamples) noexcept
{
    KW_FOUR_STEPS_A_TURN
    for (int i = 0; i < numSamples; ++i)
    {
        // The upper bound goes first, so lo wins if the bounds are crossed: lo 1 and hi 0 turn
        // every sample into 1.
        const float upper = samples[i] < hi ? samples[i] : hi;
        samples[i] = upper > lo ? upper : lo;
    }
}
