/*
 * Builds the amount-shaping tables once, in the constructor, so that later shaping costs a table
 * read instead of pow or exp calls. The free functions keep no state of their own; reshape writes
 * its result into the slot its caller passes, where keptShape finds it on the next read.
 */
#include "dsp/common/ModAmountCurves.h"

#include "base/PadeExpCurve.h"

#include <cmath>

namespace
{
float smoothCurve (double x, double lowPower, double highPower)
{
    return static_cast<float> (3.0 * std::pow (x, lowPower) - 2.0 * std::pow (x, highPower));
}
} // namespace

ModAmountCurves::ModAmountCurves()
{
    const std::array<std::function<float (float)>, 6> curves {
        [] (float x) { return smoothCurve (x, 2.3, 3.3); },
        [] (float x) { return x * x * x; },
        [] (float x) { return x * x * x * x; },
        [] (float x) { return smoothCurve (x, 1.6, 2.4); },
        [] (float x) { return smoothCurve (x, 3.2, 4.8); },
        [] (float x) { return static_cast<float> ((std::exp (std::log (256.0) * x) - 1.0) / 255.0); },
    };

    for (size_t i = 0; i < tables.size(); ++i)
        tables[i].initialise (curves[i], 0.0f, 1.0f, numPoints);

    doubleTable.initialise ([] (double x) { return 3.0 * std::pow (x, 2.3) - 2.0 * std::pow (x, 3.3); },
                            0.0, 1.0, numPoints);
}

float ModAmountCurves::shapeAmount (float amount, int curve) const noexcept
{
    if (amount == 0.0f)
        return 0.0f;

    size_t table = 0;
    // Curve numbers are not table indices: 6 reads table 5, while 4 and 5 fall back to table 0.
    switch (curve)
    {
        case 1: table = 1; break;
        case 2: table = 2; break;
        case 3: table = 3; break;
        case 6: table = 5; break;
        default: break;
    }

    // The tables span only 0..1, so the magnitude is looked up and the sign put back: -0.5 on
    // curve 1 gives about -0.125.
    const float shaped = tables[table].processSample (std::abs (amount));
    return amount < 0.0f ? -shaped : shaped;
}

float sumModulation (const juce::dsp::AudioBlock<float>& bus, int source1, float amount1, int source2, float amount2,
                     int numSamples, int sampleLimit) noexcept
{
    return ModulationSlots::sum (bus, source1, amount1, source2, amount2, numSamples, sampleLimit);
}

float ModulationSlots::reshape (const ModAmountCurves& curves, ModulatedParam::ShapedAmount& kept, float amount,
                                int curve) noexcept
{
    // The raw amount and curve are stored beside the result because keptShape compares both before
    // reusing it.
    kept = { amount, curves.shapeAmount (amount, curve), curve };
    return kept.shaped;
}

float syncRateToHz (int index, int clockType, float bpm) noexcept
{
    if (index < 0 || index > 14)
        return 1.0f;

    const float clockFactor = clockType == 1 ? 2.0f / 3.0f : (clockType == 2 ? 1.5f : 1.0f);
    // Written so that a tempo that is not a number also reads as 10.
    const float barSeconds = 240.0f / (bpm >= 10.0f ? bpm : 10.0f);
    const float noteBars = std::ldexp (1.0f, 7 - index); // 128 bars at index 0, halving per step

    // At 120 BPM a bar lasts 2 s, so index 7 gives 0.5 Hz, or 0.75 Hz as a triplet.
    return 1.0f / (barSeconds * noteBars * clockFactor);
}

float fastExp (float x) noexcept
{
    return padeExp (x);
}

float skewedExpCurve (float x) noexcept
{
    return padeExpCurve20 (x);
}

float shapeBipolar (const juce::dsp::LookupTableTransform<float>& table, float x) noexcept
{
    // Zero stays exactly 0 even where the table's value at 0 is not.
    if (x == 0.0f)
        return 0.0f;

    return x > 0.0f ? table.processSample (x) : -table.processSample (-x);
}
