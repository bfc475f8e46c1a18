/*
 * Supplies the latency figure and the control-smoothing coefficients that the filter engines
 * share.
 */
#include "dsp/filter/Filter_EngineBase.h"

#include <cmath>

Filter_EngineBase::Filter_EngineBase (FilterEngineData* filterDataToUse, ModDataHandler* modDataToUse,
                                      FxDataHandler* fxDataToUse, GateCtrlSeqData* gateDataToUse)
    : modData (modDataToUse), filterData (filterDataToUse), fxData (fxDataToUse), gateData (gateDataToUse)
{
}

Filter_EngineBase::~Filter_EngineBase() = default;

int Filter_EngineBase::oversamplerLatency()
{
    // A design latency of 2.34 samples is reported as 3.
    return static_cast<int> (std::ceil (HalfBandOversampler::designLatencyInSamples()));
}

float Filter_EngineBase::partialChunkCoefficient (float coefficient, int length, int chunkLength) noexcept
{
    // A coefficient of 1 or more jumps to the target whatever the length.
    if (length >= chunkLength || coefficient >= 1.0f || chunkLength < 1)
        return coefficient;

    // With coefficient 0.75 and half a chunk, the result is 1 - 0.25^0.5 = 0.5. Two such halves
    // leave 0.25 of the distance, just as one full chunk does.
    const auto fraction = static_cast<double> (length) / chunkLength;
    return static_cast<float> (1.0 - std::pow (1.0 - static_cast<double> (coefficient), fraction));
}

float Filter_EngineBase::chunkSmoothingCoefficient (float smooth, float rate) noexcept
{
    // (x^12 - 1) / (x - 1), the sum of x^0 .. x^11, by multiplication.
    const float x = juce::jlimit (1.0e-7f, 0.999999f, smooth);
    const float x2 = x * x, x4 = x2 * x2, x8 = x4 * x4;
    // The clamp below 1 keeps this divisor from reaching zero.
    const float powerSum = (x8 * x4 - 1.0f) / (x - 1.0f);
    // At 88200 Hz and minimal smoothing the sum is about 1, giving 0.693147 / 7.056, or about
    // 0.098.
    return 0.693147f / juce::jmax (rate * (2.0e-6f + 7.8e-5f * powerSum), 0.1f);
}
