#include "dsp/modulation/KwMathEngine.h"

#include "dsp/common/SampleFill.h"
#include "dsp/modulation/ModDataHandler.h"

#include "base/VectorClones.h"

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

const float* KwMathEngine::sourceChannel (int sourceRow) const noexcept
{
    // Rows come from the state as they were stored: one outside the bus names no source.
    if (sourceRow < 1 || sourceRow > static_cast<int> (modulationBus.getNumChannels()))
        return nullptr;

    return modulationBus.getChannelPointer (static_cast<size_t> (sourceRow - 1));
}

namespace
{
/** A later source as it acts on the result: its samples scaled by the level are added
    (subtract adds them scaled by the negated level) or multiply it; with no source, or an
    operator outside the three, it does nothing. */
struct CombineStep
{
    enum Kind { none, adds, multiplies };

    Kind kind = none;
    const float* source = nullptr;
    float level = 0.0f;
};

CombineStep combineStep (const float* source, int op, float level) noexcept
{
    if (source == nullptr)
        return {};

    switch (op)
    {
        case KwMathEngine::add: return { CombineStep::adds, source, level };
        case KwMathEngine::subtract: return { CombineStep::adds, source, -level };
        case KwMathEngine::multiply: return { CombineStep::multiplies, source, level };
        default: return {};
    }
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
// which vectorises as the clip alone does.
template <bool scaledFirst, CombineStep::Kind second, CombineStep::Kind third>
forcedinline void combineRun (float* output, const float* first, float firstLevel, const CombineStep& b,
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
    every value as it is), where no step reads the output (the unit's own channel), which the
    passes would have changed by then. The first source may be the output: each sample is
    read before it is written. */
KW_VECTOR_CLONES void combineSources (float* output, const float* first, float firstLevel, const CombineStep& b,
                                      const CombineStep& c, float gain, int n) noexcept
{
    if (first != nullptr)
        combineSecond<true> (output, first, firstLevel, b, c, gain, n);
    else
        combineSecond<false> (output, first, firstLevel, b, c, gain, n);
}
} // namespace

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

    // Levels beyond their controls' 0..1 (a damaged state) are clamped, so that no product
    // of levels and sources can overflow.
    const auto levelOf = [this] (size_t source)
    {
        return juce::jlimit (0.0f, 1.0f, record.sourceLevels[source].load());
    };

    // The sources are read whole: any of them whose hold the rack put off is filled first,
    // before this unit writes its own channel, which may be one of them. Each row is read
    // once, so the rows filled are the rows read.
    const std::array<int, 3> rows { record.sources[0], record.sources[1], record.sources[2] };
    keepHeld (DeferredHolds::channelOf (rows[0] - 1) | DeferredHolds::channelOf (rows[1] - 1)
              | DeferredHolds::channelOf (rows[2] - 1));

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
    const float* first = sourceChannel (rows[0]);
    const auto second = combineStep (sourceChannel (rows[1]), record.operators[0], levelOf (1));
    const auto third = combineStep (sourceChannel (rows[2]), record.operators[1], levelOf (2));

    // Unsmoothed, the one pass that combines the sources takes the gain when it is above 0 (a
    // gain of 0 would give every value the sign of the gain's zero there).
    const bool fused = second.source != samples && third.source != samples;
    const bool gainInPass = fused && ! smoothed && gain > 0.0f;

    if (fused)
    {
        combineSources (samples, first, levelOf (0), second, third, gainInPass ? gain : 1.0f, n);
    }
    else
    {
        if (first != nullptr)
            copyScaledSamples (samples, first, levelOf (0), n);
        else
            juce::FloatVectorOperations::clear (samples, n);

        combinePass (samples, second, n);
        combinePass (samples, third, n);
        clipSamples (samples, -1.0f, 1.0f, n);
    }

    if (smoothed)
        smoother.processBlock (channel, n);

    if (gain != 1.0f && ! gainInPass)
        scaleSamples (samples, gain, n);

    if (gate < 0.0f)
        applyLaneGate (channel, true, lane, n);
}
