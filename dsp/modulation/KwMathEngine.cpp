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

/** A later source's step for its operator, reading a channel. */
CombineStep combineStep (int op, int channel, float level) noexcept
{
    switch (op)
    {
        case KwMathEngine::add: return { CombineStep::adds, channel, level };
        case KwMathEngine::subtract: return { CombineStep::adds, channel, -level };
        case KwMathEngine::multiply: return { CombineStep::multiplies, channel, level };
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

/** A bus channel's samples, or none for -1. */
forcedinline const float* channelOf (const juce::dsp::AudioBlock<float>& bus, int channel) noexcept
{
    return channel >= 0 ? bus.getChannelPointer (static_cast<size_t> (channel)) : nullptr;
}

/** A step as a pass over the whole output, for a source that reads the result so far. */
void combinePass (float* output, const CombineStep& step, const float* source, int n) noexcept
{
    switch (step.kind)
    {
        case CombineStep::adds: addScaledSamples (output, source, step.level, n); break;
        case CombineStep::multiplies: multiplyByScaledSamples (output, source, step.level, n); break;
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

/** A source as one combine pass reads it: its samples (none for no source) and level. */
struct Read
{
    const float* source;
    float level;
};

// Each sample as the passes work it out (the first source scaled, or 0; each step; the clip
// of clipSamples; the output's gain), in one loop whose steps are constants. For a gain above
// 0 the product of the clipped result is the product clipped to -gain..gain (a product keeps
// the order of its factors, and a result without a number gives the upper end either way),
// which vectorises as the clip alone does. No source is the output, so the loop needs no check
// of how they overlap.
template <bool scaledFirst, CombineStep::Kind second, CombineStep::Kind third>
forcedinline void combineRun (float* __restrict output, Read a, Read b, Read c, float gain, int n) noexcept
{
    const float* const first = a.source;
    const float* const secondSource = b.source;
    const float* const thirdSource = c.source;
    const float firstLevel = a.level, secondLevel = b.level, thirdLevel = c.level;

    KW_FOUR_STEPS_A_TURN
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
forcedinline void combineThird (float* output, Read a, Read b, Read c, CombineStep::Kind thirdKind, float gain,
                                int n) noexcept
{
    switch (thirdKind)
    {
        case CombineStep::adds: combineRun<scaledFirst, second, CombineStep::adds> (output, a, b, c, gain, n); break;
        case CombineStep::multiplies: combineRun<scaledFirst, second, CombineStep::multiplies> (output, a, b, c, gain, n); break;
        case CombineStep::none:
        default: combineRun<scaledFirst, second, CombineStep::none> (output, a, b, c, gain, n); break;
    }
}

template <bool scaledFirst>
forcedinline void combineSecond (float* output, Read a, Read b, Read c, CombineStep::Kind secondKind,
                                 CombineStep::Kind thirdKind, float gain, int n) noexcept
{
    switch (secondKind)
    {
        case CombineStep::adds: combineThird<scaledFirst, CombineStep::adds> (output, a, b, c, thirdKind, gain, n); break;
        case CombineStep::multiplies: combineThird<scaledFirst, CombineStep::multiplies> (output, a, b, c, thirdKind, gain, n); break;
        case CombineStep::none:
        default: combineThird<scaledFirst, CombineStep::none> (output, a, b, c, thirdKind, gain, n); break;
    }
}
} // namespace

/** In one pass instead of a pass for the first source, each step, the clip and the scale: the
    same bits (a gain of 1 leaves every value as it is), where no source is the output (the
    unit's own channel), which a later step would read as the passes had changed it by then. */
KW_VECTOR_CLONES void KwMathEngine::combine (float* output, const juce::dsp::AudioBlock<float>& bus,
                                             const Sources& from, float gain, int n) noexcept
{
    const auto& [b, c] = from.steps;
    const Read first { channelOf (bus, from.firstChannel), from.firstLevel };
    const Read second { channelOf (bus, b.channel), b.level }, third { channelOf (bus, c.channel), c.level };

    if (first.source != nullptr)
        combineSecond<true> (output, first, second, third, b.kind, c.kind, gain, n);
    else
        combineSecond<false> (output, first, second, third, b.kind, c.kind, gain, n);
}

void KwMathEngine::takeSources (int busChannels) noexcept
{
    // The settings as read here: a change between the check and this read is taken as well.
    const std::array<int, 3> rows { record.sources[0], record.sources[1], record.sources[2] };
    const std::array<int, 2> operators { record.operators[0], record.operators[1] };
    const std::array<std::uint32_t, 3> levelBits { bitsOf (record.sourceLevels[0].load()),
                                                   bitsOf (record.sourceLevels[1].load()),
                                                   bitsOf (record.sourceLevels[2].load()) };
    sources.rows = rows;
    sources.operators = operators;
    sources.levelBits = levelBits;
    sources.busChannels = busChannels;

    // Rows come from the state as they were stored: one outside the bus names no source.
    const auto channelOfRow = [busChannels] (int row) { return row >= 1 && row <= busChannels ? row - 1 : -1; };

    sources.firstChannel = channelOfRow (rows[0]);
    sources.firstLevel = levelOf (levelBits[0]);

    // A step that does nothing reads no channel, as it has no source.
    for (size_t k = 0; k < 2; ++k)
    {
        const int channel = channelOfRow (rows[k + 1]);
        sources.steps[k] = channel >= 0 ? combineStep (operators[k], channel, levelOf (levelBits[k + 1])) : CombineStep {};
    }

    // Each row is read once, so the rows filled are the rows read.
    sources.held = DeferredHolds::channelOf (rows[0] - 1) | DeferredHolds::channelOf (rows[1] - 1)
                   | DeferredHolds::channelOf (rows[2] - 1);

    // Source 1 as the output takes the passes too, so that the pass reads no channel it writes.
    sources.fused = sources.firstChannel != firstChannel && sources.steps[0].channel != firstChannel
                    && sources.steps[1].channel != firstChannel;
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

    const int busChannels = static_cast<int> (modulationBus.getNumChannels());

    if (record.sources[0] != sources.rows[0] || record.sources[1] != sources.rows[1]
        || record.sources[2] != sources.rows[2] || record.operators[0] != sources.operators[0]
        || record.operators[1] != sources.operators[1]
        || bitsOf (record.sourceLevels[0].load()) != sources.levelBits[0]
        || bitsOf (record.sourceLevels[1].load()) != sources.levelBits[1]
        || bitsOf (record.sourceLevels[2].load()) != sources.levelBits[2] || busChannels != sources.busChannels)
        takeSources (busChannels);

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
        smoothed = smoother.getCoefficient() > 0.0f;
    }

    // Unsmoothed, the one pass that combines the sources takes the gain when it is above 0 (a
    // gain of 0 would give every value the sign of the gain's zero there).
    const bool gainInPass = sources.fused && ! smoothed && gain > 0.0f;

    if (sources.fused)
    {
        combine (samples, modulationBus, sources, gainInPass ? gain : 1.0f, n);
    }
    else
    {
        // Source 1 starts the result; without it the result starts at 0. A unit may name its
        // own channel: as source 1 it starts from the value the rack held, as a later one it
        // reads the result so far.
        if (const float* first = channelOf (modulationBus, sources.firstChannel); first != nullptr)
            copyScaledSamples (samples, first, sources.firstLevel, n);
        else
            juce::FloatVectorOperations::clear (samples, n);

        for (const auto& step : sources.steps)
            combinePass (samples, step, channelOf (modulationBus, step.channel), n);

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
