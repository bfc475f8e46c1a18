#include "dsp/modulation/CtrlSeq_Engine.h"

#include "dsp/modulation/ModDataHandler.h"

#include <cmath>

namespace
{
constexpr int stepsPerCycle = 16;
constexpr LaneState idleLane { -1, false };

int stepOfPhase (float phase) noexcept
{
    return juce::jlimit (0, stepsPerCycle - 1, static_cast<int> (juce::jmax (phase, 0.0f) * stepsPerCycle));
}
} // namespace

float stepRateToHz (int syncIndex, int clockType, float tempo) noexcept
{
    if (syncIndex < 0 || syncIndex > 14)
        return 0.0625f;

    const float clockFactor = clockType == 1 ? 0.666667f : (clockType == 2 ? 1.5f : 1.0f);
    const float barSeconds = 60.0f / juce::jmax (tempo, 10.0f) * 4.0f;
    const float stepSeconds = barSeconds * std::ldexp (1.0f, 7 - syncIndex) * clockFactor;

    return 1.0f / stepSeconds * 0.0625f;
}

CtrlSeq_Engine::CtrlSeq_Engine (GateCtrlSeqData& sequencerData, ModDataHandler& model)
    : gateData (sequencerData), modData (model)
{
    juce::ignoreUnused (modData);
}

CtrlSeq_Engine::~CtrlSeq_Engine() = default;

void CtrlSeq_Engine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    phaseRamp.prepare (spec);
    phaseBuffer.setSize (1, static_cast<int> (juce::jmax (spec.maximumBlockSize, juce::uint32 { 1 })));
    reset();
}

void CtrlSeq_Engine::reset()
{
    sequencePosition = -1;
    lastPhase = 0.0f;
    cycleCount = 0;
    phaseBuffer.clear();
    phaseRamp.reset();
    lastStepInCycle = -1;
    heldLanes.fill (idleLane);
}

void CtrlSeq_Engine::updateRate() noexcept
{
    const bool synced = gateData.syncToHost;
    phaseRamp.sync = synced;

    // The tempo and the synced rate change seldom: what follows from them is worked out again
    // only when they do (a tempo without a number never compares equal).
    const float tempo = juce::jmax (gateData.hostTempo.load(), 10.0f);
    if (tempo != phaseRamp.tempo)
        phaseRamp.setTempo (tempo);

    float rate = 0.0f;

    if (synced)
    {
        // While the host plays, the phase follows its position at every block start.
        if (gateData.hostPlaying)
        {
            const double cycles = std::abs (gateData.hostPosition.load()) * phaseRamp.samplesPerBeat
                                  * phaseRamp.rateRamp.getCurrentValue();
            phaseRamp.phase = cycles - std::floor (cycles);
        }

        const int index = gateData.syncRateIndex;
        const int clock = juce::jmax (gateData.clockType.load(), 0);

        if (index != syncedRate.index || clock != syncedRate.clock || tempo != syncedRate.tempo)
            syncedRate = { index, clock, tempo, stepRateToHz (index, clock, tempo) };

        rate = syncedRate.rate;
    }
    else
    {
        rate = shapeTables->tables[2].processSample (gateData.freeRate) * 0.0625f;
    }

    phaseRamp.rateRamp.setTargetValue (std::abs (rate) * phaseRamp.inverseSampleRate);
}

void CtrlSeq_Engine::step (int numSamples)
{
    const int n = juce::jmin (numSamples, phaseBuffer.getNumSamples());

    if (! gateData.ctrlSeqPower)
        sequencePosition = -1;

    // An empty block (or one before prepare) has nothing to step through.
    if (! gateData.ctrlSeqPower || n < 1)
    {
        outLanes.fill (idleLane);
        gateData.setLaneStates (outLanes);
        return;
    }

    gateData.copyPatternLanes();

    updateRate();
    swingWarp.setSwing (gateData.swing);

    // At a steady free rate each phase follows from its index, so only those read are worked
    // out: mostly the last one alone. Otherwise the ramp writes them.
    float start = 0.0f, increment = 0.0f;
    const bool steady = phaseRamp.steadyRun (n, start, increment);
    const float* phases = phaseBuffer.getReadPointer (0);

    if (! steady)
    {
        const juce::dsp::AudioBlock<float> phaseBlock (phaseBuffer);
        phaseRamp.process (phaseBlock, n);
        swingWarp.process (phaseBlock, n);
    }

    const auto phaseAt = [&] (int i) noexcept
    {
        return steady ? swingWarp.processSample (PhaseRamp::steadyPhaseAt (i + 1, start, increment)) : phases[i];
    };

    const float last = phaseAt (n - 1);

    if (last < lastPhase)
        ++cycleCount;

    lastPhase = last;

    const int endStep = stepOfPhase (last);

    // Within a step the lanes stay as their ranges left them, without an event.
    if (endStep == lastStepInCycle)
    {
        gateData.setLaneStates (heldLanes);
        return;
    }

    outLanes.fill (idleLane);
    int offset = n - 1;
    for (int i = 0; i < n; ++i)
    {
        if (stepOfPhase (phaseAt (i)) != lastStepInCycle)
        {
            offset = i;
            break;
        }
    }

    const int numSteps = juce::jlimit (1, GateCtrlSeqData::maxSteps, gateData.lastStepIndex + 1);
    lastStepInCycle = endStep;
    sequencePosition = static_cast<int> ((endStep + static_cast<juce::int64> (cycleCount) * stepsPerCycle) % numSteps);
    gateData.currentStep = sequencePosition;
    stepProbability = gateData.getActiveProbabilities();
    decideLanes (offset);

    gateData.setLaneStates (outLanes);
}

void CtrlSeq_Engine::decideLanes (int eventOffset) noexcept
{
    // The lanes in use change only in copyPatternLanes, on this thread, so this view holds
    // for the whole block.
    const auto& lanes = gateData.getActiveLanes();
    const int position = sequencePosition;

    for (size_t lane = 0; lane < lanes.size(); ++lane)
    {
        const StepRange* range = nullptr;
        for (const auto& candidate : lanes[lane])
        {
            if (candidate.contains (position))
            {
                range = &candidate;
                break;
            }
        }

        if (range == nullptr)
        {
            heldLanes[lane] = idleLane;
        }
        else if (position == range->start)
        {
            const float probability = stepProbability[lane];
            const bool fires = probability >= 1.0f || random.nextFloat() < probability;
            outLanes[lane] = fires ? LaneState { eventOffset, true } : idleLane;
            heldLanes[lane] = { -1, fires };
        }
        else
        {
            outLanes[lane] = heldLanes[lane];
        }
    }
}
