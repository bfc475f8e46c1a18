#include "dsp/modulation/KwSequencerEngine.h"

#include <algorithm>

KwSequencerEngine::KwSequencerEngine (int unitIndexToUse, int instanceToUse, ModDataHandler* model,
                                      GateCtrlSeqData* sequencerData)
    : KwClockedModEngine (unitIndexToUse, instanceToUse, model, sequencerData, stepClock)
{
}

void KwSequencerEngine::prepareSequencer()
{
    phaseStore.assign (static_cast<size_t> (spec.maximumBlockSize), 0.0f);
    phaseChannel = phaseStore.data();
    phaseCapacity = static_cast<int> (phaseStore.size());
    phaseBlock = juce::dsp::AudioBlock<float> (&phaseChannel, 1, phaseStore.size());
    prepareClock();
}

void KwSequencerEngine::resetSequencer() noexcept
{
    lastPhase = 0.0f;
    cycles = 0;
    std::fill (phaseStore.begin(), phaseStore.end(), 0.0f);
    phaseRamp.reset();

    // The step of the first block after a reset always counts as new, so the sequence
    // plays its first step even when the clock stopped in that same step.
    lastCycleStep = -1;
}

int KwSequencerEngine::stepOfPhase (float phase) noexcept
{
    return juce::jlimit (0, stepsPerCycle - 1, static_cast<int> (juce::jmax (phase, 0.0f) * stepsPerCycle));
}

template <typename PhaseAt>
KwSequencerEngine::StepChange KwSequencerEngine::stepChange (int n, PhaseAt phaseAt) noexcept
{
    // Only the last phase and, when the step changed, those up to the change are read, so
    // only they are warped.
    const float last = swing.processSample (phaseAt (n - 1));

    if (lastPhase > last)
        ++cycles;

    lastPhase = last;

    StepChange change;
    change.cycleStep = stepOfPhase (last);

    if (change.cycleStep == lastCycleStep)
        return change;

    // The block's last sample is in the new step, so the search always ends.
    change.changed = true;
    change.firstSample = n - 1;
    for (int i = 0; i < n; ++i)
    {
        if (stepOfPhase (swing.processSample (phaseAt (i))) != lastCycleStep)
        {
            change.firstSample = i;
            break;
        }
    }

    lastCycleStep = change.cycleStep;
    return change;
}

KwSequencerEngine::StepChange KwSequencerEngine::advance (int numSamples, float shuffle,
                                                          const ModulatedParam& freeRate) noexcept
{
    const int n = juce::jlimit (0, phaseCapacity, numSamples);
    if (n < 1)
        return {};

    followHost (freeRate);
    swing.setSwing (shuffle);

    // At a steady free rate each phase follows from its index, so only those read are worked
    // out: mostly the last one alone.
    float start = 0.0f, increment = 0.0f;

    if (phaseRamp.steadyRun (n, start, increment))
        return stepChange (n, [start, increment] (int i) { return PhaseRamp::steadyPhaseAt (i + 1, start, increment); });

    // One-shot or gliding: the ramp writes them.
    phaseRamp.process (phaseBlock, n);
    const float* p = phaseChannel;
    return stepChange (n, [p] (int i) { return p[i]; });
}

int KwSequencerEngine::sequencePosition (int cycleStep, int length) const noexcept
{
    const auto steps = static_cast<juce::int64> (juce::jlimit (1, stepsPerCycle, length));
    return static_cast<int> ((cycleStep + cycles * stepsPerCycle) % steps);
}
