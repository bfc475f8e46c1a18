#include "dsp/modulation/KwMathEngine.h"

#include "dsp/common/SampleFill.h"
#include "dsp/modulation/ModDataHandler.h"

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

void KwMathEngine::combine (float* output, int sourceRow, int op, float level, int n) noexcept
{
    const float* source = sourceChannel (sourceRow);
    if (source == nullptr)
        return;

    switch (op)
    {
        case add: addScaledSamples (output, source, level, n); break;
        case subtract: addScaledSamples (output, source, -level, n); break;
        case multiply: multiplyByScaledSamples (output, source, level, n); break;
        default: break;
    }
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

    // Source 1 starts the result; without it the result starts at 0.
    if (const float* first = sourceChannel (rows[0]))
    {
        // A unit may name its own channel: then it starts from the value the rack held.
        copyScaledSamples (samples, first, levelOf (0), n);
    }
    else
    {
        juce::FloatVectorOperations::clear (samples, n);
    }

    combine (samples, rows[1], record.operators[0], levelOf (1), n);
    combine (samples, rows[2], record.operators[1], levelOf (2), n);

    clipSamples (samples, -1.0f, 1.0f, n);

    const float smooth = record.smoothing.base;
    if (smooth != smoothParameter)
    {
        smoothParameter = smooth;
        const bool on = smooth >= 1.0e-7f && juce::jmin (smooth, almostOne) > 1.0e-5f;
        smoother.setTime (on ? shapeTables->tables[18].processSample (juce::jmin (smooth, almostOne)) : 0.0f);
    }

    if (smoother.getCoefficient() > 0.0f)
        smoother.processBlock (channel, n);

    if (const float level = juce::jmax (record.level.base.load(), 0.0f); level < 1.0f)
        scaleSamples (samples, level, n);

    if (gateEnabled)
        applyLaneGate (channel, true, lane, n);
}
