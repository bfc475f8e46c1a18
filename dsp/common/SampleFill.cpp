#include "dsp/common/SampleFill.h"

#include "base/VectorClones.h"

KW_VECTOR_CLONES void fillSamples (float* samples, float value, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        samples[i] = value;
}
