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

void KwLfoEngine::syncPhase (float hostPosition)
{
    syncToHost (hostPosition, 0.05);
}

void KwLfoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    // The record in a local: its settings are atomics, and the engine's member would be read
    // again after each of their loads.
    const LfoUnitRecord& settings = record;
    const auto& channel = startBlock (settings, static_cast<int> (context.getOutputBlock().getNumSamples()));

    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    auto* samples = channel.getChannelPointer (0);

    const float phaseParameter = juce::jlimit (0.0f, almostOne, modulated (settings.phase, n, 1));
    const float offsetParameter = juce::jlimit (1.0e-7f, almostOne, modulated (settings.offset, n, 1));
    setSmoothing (smoother, juce::jlimit (0.0f, almostOne, modulated (settings.smoothing, n, 1)));
    levelRamp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, modulated (settings.level, n, 1)));

    // A synced LFO follows the host in every playing block unless its rate is modulated: the
    // position (as syncPhase takes it, a float) aligns the phase inline, as syncToHost would.
    if (followsHost (settings.freeRate))
    {
        alignPhaseToHost (static_cast<float> (gateData->hostPosition.load()));
        firstBlock = false;
    }
    else if (firstBlock)
    {
        syncPhase (static_cast<float> (gateData->hostPosition.load()));
    }

    if (phaseParameter != phaseRamp.phaseOffset)
        phaseRamp.setPhaseOffset (phaseParameter);

    // Without a smoother to run first and with the level settled, the signal's pass finishes
    // each sample as it writes it, so the channel is written once.
    // A step shape held at one step throughout is smoothed as held values.
    const bool bipolar = settings.bipolar;
    const ClockedFinish* const finish = settledFinish (smoother, bipolar);
    bool heldStep = false;
    const LfoSignalShape shape { settings.waveform, settings.invert, settings.squared,
                                 settings.saturate ? &saturationTable : nullptr, 2.0f * offsetParameter - 1.0f, finish,
                                 finish == nullptr ? &heldStep : nullptr };

    // A steady rate's phases are shaped as they are made, not written and read back.
    if (! shapeSteadyLfoSignal (phaseRamp, samples, n, shape))
    {
        phaseRamp.process (channel, n);
        shapeLfoSignal (samples, n, shape);
    }

    if (finish == nullptr)
        finishOutput (smoother, channel, bipolar, heldStep);
    displayOutput = samples[0];

    finishBlock (channel, settings.lane);
}

void KwLfoEngine::publishState()
{
    record.displayOutput = displayOutput;
    record.displayPhase = static_cast<float> (phaseRamp.phase);
}
