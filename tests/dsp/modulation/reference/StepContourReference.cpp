/*
 * Reads a shape table along a step stage, working out each phase from its count and not from the
 * phase before, so rounding does not build up over the block.
 */
#include "tests/dsp/modulation/reference/StepContourReference.h"

void referenceStepContour (const juce::dsp::LookupTableTransform<float>& table, double start, double increment,
                           double firstCount, float value, bool gated, float* out, int numSamples) noexcept
{
    constexpr float stageEnd = 0.9999f;

    for (int i = 0; i < numSamples; ++i)
    {
        const double p = start + (firstCount + static_cast<double> (i)) * increment;
        const auto phase = static_cast<float> (juce::jmin (p, static_cast<double> (stageEnd)));
        // A phase held at the limit rounds to exactly stageEnd, so the comparison catches it.
        out[i] = gated && phase >= stageEnd ? 0.0f : table.processSample (phase) * value;
    }
}
