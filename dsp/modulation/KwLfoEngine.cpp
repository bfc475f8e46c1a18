#include "dsp/modulation/KwLfoEngine.h"

#include "dsp/modulation/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"

#include <cmath>

namespace
{
// Modulation engines read their sources at this sample of the block (or the last one).
constexpr int modulationSample = 35;
constexpr float almostOne = 0.9999999f;

int lfoRecordIndex (int instance) noexcept
{
    jassert (juce::isPositiveAndBelow (instance, 8));
    return juce::jlimit (0, 7, instance);
}
} // namespace

KwLfoEngine::KwLfoEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model, GateCtrlSeqData* sequencerData)
    : KwModEngineBase (unitIndexToUse, instanceToUse, model, sequencerData),
      record (model->lfoUnits[static_cast<size_t> (lfoRecordIndex (instanceToUse))])
{
    saturationTable.initialise ([] (float x) { return saturationCurve (x); }, -1.0f, 1.0f, 128);
}

KwLfoEngine::~KwLfoEngine() = default;

void KwLfoEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateRampLengths();
    phaseRamp.prepare (spec);
    smoother.prepare (spec);
    smoothParameter = -1.0f; // the smoothing time is recomputed for the new rate
}

void KwLfoEngine::reset()
{
    smoother.reset();
    phaseRamp.reset();
    snapRamps();
}

void KwLfoEngine::updateRate (int numSamples) noexcept
{
    synced = record.tempoSync;
    phaseRamp.sync = synced;

    const float tempo = juce::jmax (gateData->hostTempo.load(), 10.0f);
    phaseRamp.setTempo (tempo);

    float rate = 0.0f;
    float mod = 0.0f;

    if (synced)
    {
        modulationOffset (*amountCurves, mod, modulationBus, record.freeRate, numSamples, modulationSample, 2, 1);
        const int index = static_cast<int> (juce::jlimit (0.0f, 13.0f, record.syncedRate.base.load()));
        const int clock = juce::jmax (record.clockType.load(), 0);
        rate = syncRateToHz (index, clock, tempo) + mod * (tempo / 7.5f);
        rate = juce::jlimit (0.001f, 20.0f, rate);
    }
    else
    {
        modulationOffset (*amountCurves, mod, modulationBus, record.freeRate, numSamples, modulationSample, 2, 0);
        const float x = juce::jlimit (1.0e-7f, almostOne, record.freeRate.base + 0.8f * mod);
        rate = juce::jlimit (0.01f, 20.0f, shapeTables->tables[0].processSample (x));
    }

    const float increment = std::abs (rate) / phaseRamp.sampleRate;
    phaseRamp.rateRamp.setTargetValue (increment); // glides over 5 ms when it changed
}

void KwLfoEngine::updateParameters (int numSamples) noexcept
{
    const auto firstSlot = [this, numSamples] (const ModulatedParam& param)
    {
        float offset = 0.0f;
        modulationOffset (*amountCurves, offset, modulationBus, param, numSamples, modulationSample, 1, 0);
        return param.base + offset;
    };

    phaseParameter = juce::jlimit (0.0f, almostOne, firstSlot (record.phase));
    offsetParameter = juce::jlimit (1.0e-7f, almostOne, firstSlot (record.offset));

    const float smooth = juce::jlimit (0.0f, almostOne, firstSlot (record.smoothing));
    if (smooth != smoothParameter)
    {
        smoothParameter = smooth;
        // A time of 0 turns the smoother off (its coefficient becomes 0).
        smoother.setTime (smooth > 1.0e-5f ? shapeTables->tables[18].processSample (smooth) : 0.0f);
    }

    levelRamp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, firstSlot (record.level)));
}

float KwLfoEngine::steadyIncrement() noexcept
{
    if (! phaseRamp.rateRamp.isSmoothing())
        lastSteadyIncrement = phaseRamp.rateRamp.getTargetValue();

    return lastSteadyIncrement;
}

void KwLfoEngine::syncPhase (float hostPosition)
{
    const double position = std::abs (static_cast<double> (hostPosition));
    const double samplesPerBeat = phaseRamp.samplesPerBeat;

    auto fraction = [] (double x) { return static_cast<float> (x - std::floor (x)); };

    if (record.tempoSync)
        phaseRamp.phase = fraction (position * steadyIncrement() * samplesPerBeat);
    else if (firstBlock && hostPosition >= 0.0f)
        phaseRamp.phase = fraction ((position + 0.05) * phaseRamp.rateRamp.getTargetValue() * samplesPerBeat);

    firstBlock = false;
}

void KwLfoEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int requested = static_cast<int> (context.getOutputBlock().getNumSamples());
    const auto channel = outputView (unitIndex, 1, requested);

    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    auto* samples = channel.getChannelPointer (0);

    if (! record.power)
    {
        channel.clear();
        return;
    }

    const int lane = record.lane;
    const bool gateEnabled = isGateEnabled (lane);

    updateRate (n);
    updateParameters (n);

    // A synced LFO follows the host in every playing block unless its rate is modulated.
    if ((synced && ! record.freeRate.active && gateData->hostPlaying) || firstBlock)
        syncPhase (static_cast<float> (gateData->hostPosition.load()));

    steadyIncrement();

    if (phaseParameter != phaseRamp.phaseOffset)
        phaseRamp.setPhaseOffset (phaseParameter);

    phaseRamp.process (channel, n);
    phaseToWaveform (channel, record.waveform, record.invert);

    if (record.squared)
        juce::FloatVectorOperations::multiply (samples, samples, n);

    if (record.saturate)
        for (int i = 0; i < n; ++i)
            samples[i] = saturationTable.processSample (samples[i]);

    if (const float shift = 2.0f * offsetParameter - 1.0f; shift != 0.0f)
        juce::FloatVectorOperations::add (samples, shift, n);

    if (smoother.getCoefficient() > 0.0f)
        smoother.processBlock (channel, n);

    const bool bipolar = record.bipolar;
    if (bipolar)
        juce::FloatVectorOperations::add (samples, -0.5f, n);

    if (levelRamp.isSmoothing())
    {
        for (int i = 0; i < n; ++i)
            samples[i] *= levelRamp.getNextValue();
    }
    else if (levelRamp.getTargetValue() != 1.0f)
    {
        juce::FloatVectorOperations::multiply (samples, levelRamp.getTargetValue(), n);
    }

    juce::FloatVectorOperations::clip (samples, samples, bipolar ? -0.5f : 0.0f, bipolar ? 0.5f : 1.0f, n);
    displayOutput = samples[0];

    if (gateEnabled)
        applyLaneGate (channel, true, lane, n);
}

void KwLfoEngine::publishState()
{
    record.displayOutput = displayOutput;
    record.displayPhase = phaseRamp.phase;
}
