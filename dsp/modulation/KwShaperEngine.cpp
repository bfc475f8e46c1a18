#include "dsp/modulation/KwShaperEngine.h"

#include "base/VectorClones.h"
#include "dsp/modulation/ModDataHandler.h"

KwShaperEngine::KwShaperEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                                GateCtrlSeqData* sequencerData)
    : KwClockedModEngine (unitIndexToUse, instanceToUse, model, sequencerData, slowNoteClock),
      record (recordOf (model->shaperUnits, instanceToUse))
{
}

KwShaperEngine::~KwShaperEngine() = default;

void KwShaperEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateRampLengths();
    prepareClock();
    smoother.prepare (spec);
    reset();
}

void KwShaperEngine::reset()
{
    phaseRamp.reset();
    smoother.reset();
    snapRamps();
}

// Inline: it runs every piece.
forcedinline void KwShaperEngine::updateParameters (int numSamples) noexcept
{
    setSmoothing (smoother, juce::jlimit (1.0e-7f, almostOne, modulated (record.smoothing, numSamples, 2)));
    levelRamp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, modulated (record.outputLevel, numSamples, 2)));
}

void KwShaperEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    processPiece (context);
}

// Built for AVX2 too (a virtual function cannot be): the piece's floors, in the phase's
// steady run and the host's alignment, are then one instruction each.
KW_VECTOR_CLONES void KwShaperEngine::processPiece (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto channel = startBlock (record, static_cast<int> (context.getOutputBlock().getNumSamples()));

    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    auto* samples = channel.getChannelPointer (0);

    updateParameters (n);
    followHost (record.freeRate);

    // The phases become the curve's values (0..1): a steady run that rises without a wrap
    // is rendered from its closed form, without the phases written first.
    record.updateWorkingPoints();
    segments.follow (record.getWorkingSequence());
    float start = 0.0f, increment = 0.0f;

    if (phaseRamp.risesWithoutWrap (n) && phaseRamp.steadyRun (n, start, increment))
    {
        // Most pieces play one segment: that pass is called here, without the call around it.
        const auto& points = record.getWorkingPoints();
        displayPosition = PhaseRamp::steadyPhaseAt (n, start, increment);
        if (! segments.renderRunInOneSegment (points, start, increment, PhaseRamp::steadyPhaseAt (1, start, increment),
                                              displayPosition, samples, n))
            renderShaperCurveRun (points, segments, start, increment, samples, n);
    }
    else
    {
        phaseRamp.process (channel, n);
        displayPosition = samples[n - 1];
        renderShaperCurve (record.getWorkingPoints(), segments, samples, n, false);
    }

    finishOutput (smoother, channel, record.bipolar);

    finishBlock (channel, record.lane);
}

void KwShaperEngine::publishState()
{
    record.displayOutput = displayPosition;
}
