#pragma once

#include "base/FloatBits.h"
#include "base/ModulatedParam.h"
#include <array>
#include <cstdint>
#include <cstring>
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

/** The slots' reads, inline where the modulated values of every piece are worked out. */
namespace ModulationSlots
{
/** keptShape's lookup for an amount or curve that moved; returns the shaped amount. */
float reshape (const ModAmountCurves& curves, ModulatedParam::ShapedAmount& kept, float amount, int curve) noexcept;

/** A slot's amount shaped by the curve. The amounts move only when a user or the host moves
    them, and a lookup costs far more than the compare. Float == matches only the same value
    (0 and -0 both shape to 0) and never a NaN, so a kept value is always the one the lookup
    would give. */
inline float keptShape (const ModAmountCurves& curves, ModulatedParam::ShapedAmount& kept, float amount,
                        int curve) noexcept
{
    // Mostly kept: the lookup's call is laid out away from the straight path.
    if (__builtin_expect (amount == kept.amount && curve == kept.curve, 1))
        return kept.shaped;

    return reshape (curves, kept, amount, curve);
}

/** A slot counts when its source is 1..channels (one unsigned compare) and its amount is not
    0: any bit but the sign set, as amount != 0 is (a NaN too), without the float compare's
    extra steps for an unordered result. */
inline bool counts (int source, float amount, unsigned int channels) noexcept
{
    return static_cast<unsigned int> (source - 1) < channels && (bitsOf (amount) << 1) != 0;
}

/** The counted slots' amounts times their sources' samples (sample (source) reads one),
    clamped to +-maxModulationOffset. */
template <typename ReadSample>
inline float combine (int source1, float amount1, int source2, float amount2, unsigned int channels,
                      ReadSample sample) noexcept
{
    float result = 0.0f;

    if (counts (source1, amount1, channels))
        result = amount1 * sample (source1);

    if (counts (source2, amount2, channels))
        result += amount2 * sample (source2);

    return juce::jlimit (-maxModulationOffset, maxModulationOffset, result);
}

/** sumModulation's work. */
inline float sum (const juce::dsp::AudioBlock<float>& bus, int source1, float amount1, int source2, float amount2,
                  int numSamples, int sampleLimit) noexcept
{
    const int available = juce::jmin (numSamples, static_cast<int> (bus.getNumSamples()));
    if (available < 1)
        return 0.0f;

    const int index = juce::jmin (available - 1, sampleLimit);

    auto sample = [&bus, available, sampleLimit, index] (int source) noexcept
    {
        const auto* channel = bus.getChannelPointer (static_cast<size_t> (source - 1));
        return sampleLimit < 0 ? juce::FloatVectorOperations::findMaximum (channel, available) : channel[index];
    };

    return combine (source1, amount1, source2, amount2, static_cast<unsigned int> (bus.getNumChannels()), sample);
}

/** The offset of a parameter's first one or two slots (none for another count), each amount
    shaped with the curve: 0 without an active slot. */
inline float offset (const ModAmountCurves& curves, const juce::dsp::AudioBlock<float>& bus, const ModulatedParam& param,
                     int numSamples, int sampleLimit, int slotCount, int curve) noexcept
{
    if (! param.active || (slotCount != 1 && slotCount != 2))
        return 0.0f;

    auto& kept = param.shapedAmounts.slots;
    const float amount1 = keptShape (curves, kept[0], param.amount1, curve);

    if (slotCount == 1)
        return sum (bus, param.source1, amount1, 0, 0.0f, numSamples, sampleLimit);

    const float amount2 = keptShape (curves, kept[1], param.amount2, curve);
    return sum (bus, param.source1, amount1, param.source2, amount2, numSamples, sampleLimit);
}
} // namespace ModulationSlots

/** Offset of a modulated parameter for this block: 0 when it has no active slot; otherwise
    sumModulation over one or two slots, each amount shaped with the given curve number.
    Inline, as modulatedValue: the chain reads parameters every piece. */
inline void modulationOffset (const ModAmountCurves& curves, float& result, const juce::dsp::AudioBlock<float>& bus,
                              const ModulatedParam& param, int numSamples, int sampleLimit, int slotCount,
                              int curve) noexcept
{
    result = ModulationSlots::offset (curves, bus, param, numSamples, sampleLimit, slotCount, curve);
}

/** A filter-section parameter for this block: its base plus the offset of both slots
    (curve 0, sample index limit 128), clamped to lo..hi. A sum that is not a number
    reads as lo, so a damaged source cannot poison a filter. */
inline float modulatedValue (const ModAmountCurves& curves, const juce::dsp::AudioBlock<float>& bus,
                             const ModulatedParam& param, int numSamples, float lo, float hi) noexcept
{
    // Without an active slot the offset is 0, added all the same: a base of -0 reads +0.
    const float value = param.base + ModulationSlots::offset (curves, bus, param, numSamples, 128, 2, 0);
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
