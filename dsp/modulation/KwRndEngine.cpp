#include "dsp/modulation/KwRndEngine.h"

#include "dsp/modulation/GateCtrlSeqData.h"
#include "dsp/modulation/ModDataHandler.h"

#include <cmath>

namespace
{
constexpr float almostOne = 0.9999999f;
} // namespace

KwRndEngine::KwRndEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model, GateCtrlSeqData* sequencerData)
    : KwModEngineBase (unitIndexToUse, instanceToUse, model, sequencerData),
      record (unitRecord (model->rndUnits, instanceToUse, 4))
{
    // Every unit starts from its own sequence.
    random.setSeedRandomly();
}

KwRndEngine::~KwRndEngine() = default;

void KwRndEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    updateRampLengths();
    phaseRamp.prepare (spec);
    smoother.prepare (spec);
    smoothParameter = -1.0f; // the smoothing time is recomputed for the new rate
    valueRamp.reset (juce::jmax (0, static_cast<int> (std::floor (spec.sampleRate * 0.001))));
}

void KwRndEngine::reset()
{
    displayPhase = 0.0f;
    displayOutput = 0.0f;
    smoother.reset();
    phaseRamp.reset();
    valueRamp.setCurrentAndTargetValue (valueRamp.getTargetValue());
    snapRamps();
}

void KwRndEngine::updateRate (int numSamples) noexcept
{
    synced = record.tempoSync;
    phaseRamp.sync = synced;

    // The rack's tempo: the main engine writes the same host tempo into both models.
    const float tempo = juce::jmax (modData->hostTempo.load(), 10.0f);
    phaseRamp.setTempo (tempo);

    float rate = 0.0f;

    if (synced)
    {
        const float mod = modulationOf (record.freeRate, numSamples, 2, 1);
        const int index = static_cast<int> (juce::jlimit (0.0f, 13.0f, record.syncedRate.base.load()));
        const int clock = juce::jmax (record.clockType.load(), 0);
        rate = juce::jlimit (0.001f, 20.0f, syncRateToHz (index, clock, tempo) + mod * (tempo / 7.5f));
    }
    else
    {
        const float mod = modulationOf (record.freeRate, numSamples, 2, 0);
        const float x = juce::jlimit (1.0e-7f, almostOne, record.freeRate.base + 0.8f * mod);
        rate = juce::jlimit (0.01f, 20.0f, shapeTables->tables[0].processSample (x));
    }

    phaseRamp.rateRamp.setTargetValue (std::abs (rate) / phaseRamp.sampleRate); // glides over 5 ms
}

void KwRndEngine::updateParameters (int numSamples) noexcept
{
    const float smooth = juce::jlimit (1.0e-7f, almostOne, modulatedValue (record.smoothing, numSamples, 1));
    if (smooth != smoothParameter)
    {
        smoothParameter = smooth;
        // A time of 0 turns the smoother off (its coefficient becomes 0).
        smoother.setTime (smooth > 1.0e-5f ? shapeTables->tables[18].processSample (smooth) : 0.0f);
    }

    levelRamp.setTargetValue (juce::jlimit (1.0e-7f, almostOne, modulatedValue (record.level, numSamples, 1)));
}

float KwRndEngine::steadyIncrement() noexcept
{
    if (! phaseRamp.rateRamp.isSmoothing())
        lastSteadyIncrement = phaseRamp.rateRamp.getTargetValue();

    return lastSteadyIncrement;
}

void KwRndEngine::syncPhase (float hostPosition)
{
    if (! record.tempoSync)
        return;

    const double cycles = std::abs (static_cast<double> (hostPosition)) * steadyIncrement() * phaseRamp.samplesPerBeat;
    phaseRamp.phase = static_cast<float> (cycles - std::floor (cycles));
}

void KwRndEngine::fillValues (float* samples, int start, int end) noexcept
{
    if (start >= end)
        return;

    if (! linear)
        juce::FloatVectorOperations::fill (samples + start, heldValue, end - start);
    else
        renderRamp (valueRamp, samples + start, end - start);
}

int KwRndEngine::lastWrap (const float* phases, int n) const noexcept
{
    // Within the block the phases fall only where they wrap; one that landed on 1 exactly
    // has wrapped too.
    const auto phaseAt = [phases] (int i) { return phases[i] >= 1.0f ? phases[i] - 1.0f : phases[i]; };

    for (int i = n - 1; i > 0; --i)
        if (phaseAt (i) < phaseAt (i - 1))
            return i;

    // Across the block boundary a synced phase may also step back a little when it is set
    // from the host: only a block that ends below where the last one ended wrapped there.
    return lastPhase > phaseRamp.phase ? 0 : -1;
}

void KwRndEngine::drawAndFill (float* samples, int start, int n) noexcept
{
    fillValues (samples, 0, start);

    heldValue = random.nextFloat();

    // The glide starts where the last one was headed and takes one period.
    const float increment = phaseRamp.rateRamp.getTargetValue();
    const double periodSamples = increment > 0.0f ? spec.sampleRate / (phaseRamp.sampleRate * increment) : 0.0;
    const int steps = static_cast<int> (juce::jlimit (0.0, 1.0e9, std::round (periodSamples)));
    valueRamp.reset (steps);
    valueRamp.setTargetValue (heldValue);

    fillValues (samples, start, n);
    holdOff = drawHoldOff;
}

void KwRndEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const int requested = static_cast<int> (context.getOutputBlock().getNumSamples());

    // Anything at or below 0 allows a draw; stopping at 0 keeps a unit that stays off for
    // hours from running the count over.
    holdOff = juce::jmax (holdOff - requested, 0);

    const auto channel = channelsForBlock (1, requested, record.power);
    if (channel.getNumSamples() == 0)
        return;

    const int n = static_cast<int> (channel.getNumSamples());
    auto* samples = channel.getChannelPointer (0);

    const int lane = record.lane;
    const bool gateEnabled = isGateEnabled (lane);
    linear = record.linearGlide;

    updateRate (n);

    if (synced && ! record.freeRate.active && gateData->hostPlaying)
        syncPhase (static_cast<float> (gateData->hostPosition.load()));

    steadyIncrement();

    // The random unit has no phase offset.
    if (phaseRamp.phaseOffset > 0.0f)
        phaseRamp.setPhaseOffset (0.0f);

    // The phases only clock the draws; the values overwrite them.
    phaseRamp.process (channel, n);
    const float phase = phaseRamp.phase;

    // A new value from the sample where the phase last wrapped, unless one was drawn less
    // than 512 samples ago. Looking at the phases, not only at the block's end, places the
    // value at its sample and finds the wraps of a block longer than one period.
    if (const int wrap = lastWrap (samples, n); wrap >= 0 && holdOff <= 0)
        drawAndFill (samples, wrap, n);
    else
        fillValues (samples, 0, n);

    lastPhase = phase;

    const bool bipolar = record.bipolar;
    if (bipolar)
        juce::FloatVectorOperations::add (samples, -0.5f, n);

    updateParameters (n);

    if (smoother.getCoefficient() > 0.0f)
        smoother.processBlock (channel, n);

    applyLevelRamp (samples, n);

    // A trace of noise makes every block's display value new, so the panel redraws it.
    displayOutput = samples[n - 1] + (bipolar ? 0.5f : 0.0f) + random.nextFloat() * 1.0e-7f;
    displayPhase = phase;

    if (gateEnabled)
        applyLaneGate (channel, true, lane, n);
}

void KwRndEngine::publishState()
{
    record.displayPhase = displayPhase;
    record.displayOutput = displayOutput;
}
