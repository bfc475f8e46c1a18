#include "dsp/modulation/KwMathEngine.h"

#include "dsp/common/SampleFill.h"
#include "dsp/common/SettledSmoother.h"
#include "dsp/modulation/ModDataHandler.h"

#include "base/FloatBits.h"
#include "base/VectorClones.h"

#include <cstring>

KwMathEngine::KwMathEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                            GateCtrlSeqData* sequencerData)
    : KwModEngineBase (unitIndexToUse, instanceToUse, model, sequencerData),
      record (recordOf (model->mathUnits, instanceToUse))
{
}

KwMathEngine::~KwMathEngine() = default;

void KwMathEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    maxBlock = static_cast<int> (juce::jmax (spec.maximumBlockSize, juce::uint32 { 1 }));
    smoother.prepare (spec);
    smoothParameter = -1.0f; // the smoothing time is recomputed for the new rate
    updateRampLengths();
    reset();
}

void KwMathEngine::reset()
{
    smoother.reset();
    snapRamps();
}

namespace
{
using CombineStep = KwMathEngine::CombineStep;

/** A later source's step for its operator (the source's samples come later). */
CombineStep combineStep (int op, float level) noexcept
{
    switch (op)
    {
        case KwMathEngine::add: return { CombineStep::adds, nullptr, level };
        case KwMathEngine::subtract: return { CombineStep::adds, nullptr, -level };
        case KwMathEngine::multiply: return { CombineStep::multiplies, nullptr, level };
        default: return {};
    }
}

/** A source level as stored. Levels beyond their controls' 0..1 (a damaged state) are
    clamped, so that no product of levels and sources can overflow. */
float levelOf (std::uint32_t bits) noexcept
{
    float level;
    std::memcpy (&level, &bits, sizeof (level));
    return juce::jlimit (0.0f, 1.0f, level);
}

/** A step as a pass over the whole output, for a source that reads the result so far. */
void combinePass (float* output, const CombineStep& step, int n) noexcept
{
    switch (step.kind)
    {
        case CombineStep::adds: addScaledSamples (output, step.source, step.level, n); break;
        case CombineStep::multiplies: multiplyByScaledSamples (output, step.source, step.level, n); break;
        case CombineStep::none:
        default: break;
    }
}

template <CombineStep::Kind kind>
forcedinline float stepped (float result, const float* source, int i, float level) noexcept
{
    if constexpr (kind == CombineStep::adds)
        return result + source[i] * level;
    else if constexpr (kind == CombineStep::multiplies)
        return result * (source[i] * level);
    else
        return result;
}

// Each sample as the passes work it out (the first source scaled, or 0; each step; the clip
// of clipSamples; the output's gain), in one loop whose steps are constants. For a gain above
// 0 the product of the clipped result is the product clipped to -gain..gain (a product keeps
// the order of its factors, and a result without a number gives the upper end either way),
// which vectorises as the clip alone does. No source is the output, so the loop needs no check
// of how they overlap.
template <bool scaledFirst, CombineStep::Kind second, CombineStep::Kind third>
forcedinline void combineRun (float* __restrict output, const float* first, float firstLevel, const CombineStep& b,
                              const CombineStep& c, float gain, int n) noexcept
{
    const float* const secondSource = b.source;
    const float* const thirdSource = c.source;
    const float secondLevel = b.level, thirdLevel = c.level;

    for (int i = 0; i < n; ++i)
    {
        float result = 0.0f;
        if constexpr (scaledFirst)
            result = first[i] * firstLevel;

        result = stepped<second> (result, secondSource, i, secondLevel);
        result = stepped<third> (result, thirdSource, i, thirdLevel);
        const float scaled = result * gain;
        const float upper = scaled < gain ? scaled : gain;
        output[i] = upper > -gain ? upper : -gain;
    }
}

template <bool scaledFirst, CombineStep::Kind second>
forcedinline void combineThird (float* output, const float* first, float firstLevel, const CombineStep& b,
                                const CombineStep& c, float gain, int n) noexcept
{
    switch (c.kind)
    {
        case CombineStep::adds: combineRun<scaledFirst, second, CombineStep::adds> (output, first, firstLevel, b, c, gain, n); break;
        case CombineStep::multiplies: combineRun<scaledFirst, second, CombineStep::multiplies> (output, first, firstLevel, b, c, gain, n); break;
        case CombineStep::none:
        default: combineRun<scaledFirst, second, CombineStep::none> (output, first, firstLevel, b, c, gain, n); break;
    }
}

template <bool scaledFirst>
forcedinline void combineSecond (float* output, const float* first, float firstLevel, const CombineStep& b,
                                 const CombineStep& c, float gain, int n) noexcept
{
    switch (b.kind)
    {
        case CombineStep::adds: combineThird<scaledFirst, CombineStep::adds> (output, first, firstLevel, b, c, gain, n); break;
        case CombineStep::multiplies: combineThird<scaledFirst, CombineStep::multiplies> (output, first, firstLevel, b, c, gain, n); break;
        case CombineStep::none:
        default: combineThird<scaledFirst, CombineStep::none> (output, first, firstLevel, b, c, gain, n); break;
    }
}

/** The result clipped to -1..1 and scaled by a gain above 0, in one pass instead of a pass
    for the first source, each step, the clip and the scale: the same bits (a gain of 1 leaves
    every value as it is), where no source is the output (the unit's own channel), which a
    later step would read as the passes had changed it by then. */
KW_VECTOR_CLONES void combineSources (float* output, const float* first, float firstLevel, const CombineStep& b,
                                      const CombineStep& c, float gain, int n) noexcept
{
    if (first != nullptr)
        combineSecond<true> (output, first, firstLevel, b, c, gain, n);
    else
        combineSecond<false> (output, first, firstLevel, b, c, gain, n);
}
} // namespace

void KwMathEngine::takeSources (const std::array<int, 3>& rows, const std::array<int, 2>& operators,
                                const std::array<std::uint32_t, 3>& levelBits, int busChannels) noexcept
{
    sources.rows = rows;
    sources.operators = operators;
    sources.levelBits = levelBits;
    sources.busChannels = busChannels;

    // Rows come from the state as they were stored: one outside the bus names no source.
    const auto channelOf = [busChannels] (int row) { return row >= 1 && row <= busChannels ? row - 1 : -1; };

    sources.firstChannel = channelOf (rows[0]);
    sources.firstLevel = levelOf (levelBits[0]);

    // A step that does nothing reads no channel, as it has no source.
    for (size_t k = 0; k < 2; ++k)
    {
        const int channel = channelOf (rows[k + 1]);
        sources.steps[k] = channel >= 0 ? combineStep (operators[k], levelOf (levelBits[k + 1])) : CombineStep {};
        sources.stepChannels[k] = sources.steps[k].kind != CombineStep::none ? channel : -1;
    }

    // Each row is read once, so the rows filled are the rows read.
    sources.held = DeferredHolds::channelOf (rows[0] - 1) | DeferredHolds::channelOf (rows[1] - 1)
                   | DeferredHolds::channelOf (rows[2] - 1);
}

void KwMathEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int requested = juce::jmin (static_cast<int> (context.getOutputBlock().getNumSamples()), maxBlock);
    const auto channel = unitChannels (requested, record.power);
    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    auto* samples = channel.getChannelPointer (0);

    const int lane = record.lane;
    const bool gateEnabled = isGateEnabled (lane);

    const std::array<int, 3> rows { record.sources[0], record.sources[1], record.sources[2] };
    const std::array<int, 2> operators { record.operators[0], record.operators[1] };
    const std::array<std::uint32_t, 3> levelBits { bitsOf (record.sourceLevels[0].load()), bitsOf (record.sourceLevels[1].load()),
                                                   bitsOf (record.sourceLevels[2].load()) };

    const int busChannels = static_cast<int> (modulationBus.getNumChannels());

    if (rows != sources.rows || operators != sources.operators || levelBits != sources.levelBits
        || busChannels != sources.busChannels)
        takeSources (rows, operators, levelBits, busChannels);

    // The sources are read whole: any of them whose hold the rack put off is filled first,
    // before this unit writes its own channel, which may be one of them.
    keepHeld (sources.held);

    // The output's level and a settled gate's gain (0 or 1: a product with it is a zero of the
    // product's sign, or the product) go into the last pass over the samples as one gain; a
    // fading gate gates them after it. A level of 1 or more (or without a number) leaves them.
    const float level = juce::jmax (record.level.base.load(), 0.0f);
    const float gate = steadyGateGain (gateEnabled, lane);
    const float gain = (level < 1.0f ? level : 1.0f) * (gate >= 0.0f ? gate : 1.0f);

    const float smooth = record.smoothing.base;
    if (smooth != smoothParameter)
    {
        smoothParameter = smooth;
        const bool on = smooth >= 1.0e-7f && juce::jmin (smooth, almostOne) > 1.0e-5f;
        smoother.setTime (on ? shapeTables->tables[18].processSample (juce::jmin (smooth, almostOne)) : 0.0f);
    }

    const bool smoothed = smoother.getCoefficient() > 0.0f;

    // Source 1 starts the result; without it the result starts at 0. A unit may name its
    // own channel: as source 1 it starts from the value the rack held, as a later one it
    // reads the result so far.
    const auto channelAt = [this] (int busChannel)
    {
        return busChannel >= 0 ? modulationBus.getChannelPointer (static_cast<size_t> (busChannel)) : nullptr;
    };

    const float* first = channelAt (sources.firstChannel);
    auto second = sources.steps[0], third = sources.steps[1];
    second.source = channelAt (sources.stepChannels[0]);
    third.source = channelAt (sources.stepChannels[1]);

    // Unsmoothed, the one pass that combines the sources takes the gain when it is above 0 (a
    // gain of 0 would give every value the sign of the gain's zero there). Source 1 as the
    // output takes the passes too, so that the pass reads no channel it writes.
    const bool fused = first != samples && second.source != samples && third.source != samples;
    const bool gainInPass = fused && ! smoothed && gain > 0.0f;

    if (fused)
    {
        combineSources (samples, first, sources.firstLevel, second, third, gainInPass ? gain : 1.0f, n);
    }
    else
    {
        if (first != nullptr)
            copyScaledSamples (samples, first, sources.firstLevel, n);
        else
            juce::FloatVectorOperations::clear (samples, n);

        combinePass (samples, second, n);
        combinePass (samples, third, n);
        clipSamples (samples, -1.0f, 1.0f, n);
    }

    // Smoothed, the gain goes into the smoother's pass.
    if (smoothed)
        SettledSmoother::smoothScaled (smoother, channel, n, gain);
    else if (gain != 1.0f && ! gainInPass)
        scaleSamples (samples, gain, n);

    if (gate < 0.0f)
        applyLaneGate (channel, true, lane, n);
}
