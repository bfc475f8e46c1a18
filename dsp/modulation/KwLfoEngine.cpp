#include "dsp/modulation/KwLfoEngine.h"

#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/modulation/LfoSignal.h"
#include "dsp/modulation/ModDataHandler.h"

KwLfoEngine::KwLfoEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model, GateCtrlSeqData* sequencerData)
    : KwClockedModEngine (unitIndexToUse, instanceToUse, model, sequencerData, noteClock),
      record (recordOf (model->lfoUnits, instanceToUse))
{
    saturationTable.initialise ([] (float x) { return saturationCurve (x); }, -1.0f, 1.0f, 128);
}

KwLfoEngine::~KwLfoEngine() = default;

void KwLfoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateRampLengths();
    prepareClock();
    smoother.prepare (spec);
}

void KwLfoEngine::reset()
{
    smoother.reset();
    phaseRamp.reset();
    snapRamps();
}

forcedinline void KwLfoEngine::updateParameters (int numSamples) noexcept
{
    phaseParameter = juce::jlimit (0.0f, almostOne, modulated (record.phase, numSamples, 1));
    offsetParameter = juce::jlimit (1.0e-7f, almostOne, modulated (record.offset, numSamples, 1));
    setSmoothing (smoother, juce::jlimit (0.0f, almostOne, modulated (record.smoothing, numSamples, 1)));
    levelRamp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, modulated (record.level, numSamples, 1)));
}

void KwLfoEngine::syncPhase (float hostPosition)
{
    syncToHost (hostPosition, 0.05);
}

void KwLfoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto channel = startBlock (record, static_cast<int> (context.getOutputBlock().getNumSamples()));

    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    auto* samples = channel.getChannelPointer (0);

    updateParameters (n);

    // A synced LFO follows the host in every playing block unless its rate is modulated.
    if (followsHost (record.freeRate) || firstBlock)
        syncPhase (static_cast<float> (gateData->hostPosition.load()));

    if (phaseParameter != phaseRamp.phaseOffset)
        phaseRamp.setPhaseOffset (phaseParameter);

    // Without a smoother to run first and with the level settled, the signal's pass finishes
    // each sample as it writes it, so the channel is written once.
    const bool bipolar = record.bipolar;
    ClockedFinish finish;
    const bool finished = settledFinish (smoother, bipolar, finish);
    const LfoSignalShape shape { record.waveform, record.invert, record.squared,
                                 record.saturate ? &saturationTable : nullptr, 2.0f * offsetParameter - 1.0f,
                                 finished ? &finish : nullptr };

    // A steady rate's phases are shaped as they are made, not written and read back.
    if (! shapeSteadyLfoSignal (phaseRamp, samples, n, shape))
    {
        phaseRamp.process (channel, n);
        shapeLfoSignal (samples, n, shape);
    }

    if (! finished)
        finishOutput (smoother, channel, bipolar);
    displayOutput = samples[0];

    finishBlock (channel, record.lane);
}

void KwLfoEngine::publishState()
{
    record.displayOutput = displayOutput;
    record.displayPhase = static_cast<float> (phaseRamp.phase);
}
