#pragma once

#include "base/ModulatedParam.h"
#include <array>
#include <juce_dsp/juce_dsp.h>

/** The shared curves that shape modulation amounts, 128 points each over 0..1.
    Held through juce::SharedResourcePointer: built by the first holder, freed with the last. */
class ModAmountCurves
{
public:
    ModAmountCurves();

    static constexpr int numPoints = 128;

    /** Float tables T0..T5:
        0: 3x^2.3 - 2x^3.3   1: x^3   2: x^4   3: 3x^1.6 - 2x^2.4   4: 3x^3.2 - 2x^4.8
        5: (256^x - 1) / 255 */
    std::array<juce::dsp::LookupTableTransform<float>, 6> tables;

    /** TD: the curve of table 0 in double precision. */
    juce::dsp::LookupTableTransform<double> doubleTable;

    /** Shapes a signed amount through the curve chosen by number (0, 1, 2, 3 pick T0..T3,
        6 picks T5, anything else T0), keeping its sign; 0 stays 0. */
    float shapeAmount (float amount, int curve) const noexcept;

private:
    JUCE_DECLARE_NON_COPYABLE (ModAmountCurves)
};

/** Largest modulation offset magnitude: the float nearest to 0.9999999. */
constexpr float maxModulationOffset = 0.99999988f;

/** Sum of up to two modulation slots, each its (already shaped) amount times one sample of
    its source channel. The sample is at min(n - 1, limit), or the block's maximum when
    limit < 0. A slot counts when its source is 1..channels and its amount is not 0; an
    empty block reads nothing. The result is clamped to +-maxModulationOffset. */
float sumModulation (const juce::dsp::AudioBlock<float>& bus, int source1, float amount1, int source2, float amount2,
                     int numSamples, int sampleLimit) noexcept;

/** modulationOffset's work for a parameter that may have an active slot. */
void slotsOffset (const ModAmountCurves& curves, float& result, const juce::dsp::AudioBlock<float>& bus,
                  const ModulatedParam& param, int numSamples, int sampleLimit, int slotCount, int curve) noexcept;

/** modulatedValue's work for a parameter that may have an active slot. */
float slotsValue (const ModAmountCurves& curves, const juce::dsp::AudioBlock<float>& bus, const ModulatedParam& param,
                  int numSamples, float lo, float hi) noexcept;

/** Offset of a modulated parameter for this block: 0 when it has no active slot; otherwise
    sumModulation over one or two slots, each amount shaped with the given curve number.
    Inline: most parameters have no active slot, and the chain reads them every piece. */
inline void modulationOffset (const ModAmountCurves& curves, float& result, const juce::dsp::AudioBlock<float>& bus,
                              const ModulatedParam& param, int numSamples, int sampleLimit, int slotCount,
                              int curve) noexcept
{
    if (param.active)
        slotsOffset (curves, result, bus, param, numSamples, sampleLimit, slotCount, curve);
    else
        result = 0.0f;
}

/** A filter-section parameter for this block: its base plus the offset of both slots
    (curve 0, sample index limit 128), clamped to lo..hi. A sum that is not a number
    reads as lo, so a damaged source cannot poison a filter. */
inline float modulatedValue (const ModAmountCurves& curves, const juce::dsp::AudioBlock<float>& bus,
                             const ModulatedParam& param, int numSamples, float lo, float hi) noexcept
{
    if (param.active)
        return slotsValue (curves, bus, param, numSamples, lo, hi);

    const float value = param.base + 0.0f; // the offset of no slot, as slotsValue would add it
    return value >= lo ? juce::jmin (value, hi) : lo;
}

/** Rate in Hz of a tempo-synced note value: index 0..14 runs from 128 bars down to 1/128
    bar (7 is one bar); clock 1 is triplet, 2 dotted; tempos below 10 BPM count as 10.
    An index outside 0..14 gives 1 Hz. */
float syncRateToHz (int index, int clockType, float bpm) noexcept;

/** e^x through its [4/4] Pade approximation; close for |x| up to about 3. */
float fastExp (float x) noexcept;

/** (20^x - 1) / 19 through fastExp: about 0 at 0 and 1 at 1. */
float skewedExpCurve (float x) noexcept;

/** Signed lookup: 0 at 0, table(x) above, -table(|x|) below. */
float shapeBipolar (const juce::dsp::LookupTableTransform<float>& table, float x) noexcept;
