/*
 * Reads a table one sample at a time, each input before its output is written, so in and out may
 * be the same buffer.
 */
#include "tests/dsp/modulation/reference/TableReadReference.h"

void referenceTableRead (const juce::dsp::LookupTableTransform<float>& table, const float* in, float* out,
                         int numSamples, float gain) noexcept
{
    for (int i = 0; i < numSamples; ++i)
        out[i] = table.processSample (in[i]) * gain;
}
