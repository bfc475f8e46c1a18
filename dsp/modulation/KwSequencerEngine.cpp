#include "dsp/modulation/KwSequencerEngine.h"

#include "base/VectorClones.h"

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
    lastRawPhase = 0.0f;
    lastPhase = 0.0f;
    lastPhaseWarped = true;
    cycles = 0;
    std::fill (phaseStore.begin(), phaseStore.end(), 0.0f);
    phaseRamp.reset();

    // The step of the first block after a reset always counts as new, so the sequence
    // plays its first step even when the clock stopped in that same step.
    lastCycleStep = -1;
    stepEnd = -std::numeric_limits<float>::infinity();
}

int KwSequencerEngine::stepOfPhase (float phase) noexcept
{
    return juce::jlimit (0, stepsPerCycle - 1, static_cast<int> (juce::jmax (phase, 0.0f) * stepsPerCycle));
}

template <typename PhaseAt>
int KwSequencerEngine::readStep (int n, float lastRaw, PhaseAt phaseAt) noexcept
{
    // Only the last phase and, when the step changed, those up to the change are read, so
    // only they are warped.
    const float last = swing.processSample (lastRaw);

    if (warpedLastPhase() > last)
        ++cycles;

    // The phases the last step is known to hold, for the search below.
    const float heldFrom = lastRawPhase, heldTo = stepEnd;
    lastRawPhase = lastRaw;
    lastPhase = last;
    lastPhaseWarped = true;

    const int cycleStep = stepOfPhase (last);

    // Steps end where the warped phase reaches the next sixteenth (times 16 is exact).
    stepEnd = cycleStep < stepsPerCycle - 1
                  ? swing.highestPhaseBelow (lastRaw, static_cast<float> (cycleStep + 1) / static_cast<float> (stepsPerCycle))
                  : std::numeric_limits<float>::infinity();

    if (cycleStep == lastCycleStep)
        return -1;

    // The block's last sample is in the new step, so the search always ends.
    int firstSample = n - 1;
    for (int i = 0; i < n; ++i)
    {
        const float phase = phaseAt (i);

        if (phase >= heldFrom && phase <= heldTo)
            continue;

        if (stepOfPhase (swing.processSample (phase)) != lastCycleStep)
        {
            firstSample = i;
            break;
        }
    }

    lastCycleStep = cycleStep;
    return firstSample;
}

KW_VECTOR_CLONES int KwSequencerEngine::advance (int numSamples, float shuffle, const ModulatedParam& freeRate) noexcept
{
    const int n = juce::jlimit (0, phaseCapacity, numSamples);
    if (n < 1)
        return -1;

    followHost (freeRate);

    // A new shuffle may change the warp: the last phase is warped by the one it ended in,
    // and where the step ends is worked out again.
    if (swing.isNewControl (shuffle))
    {
        lastPhase = warpedLastPhase();
        lastPhaseWarped = true;
        stepEnd = -std::numeric_limits<float>::infinity();
        swing.setSwing (shuffle);
    }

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

int KwSequencerEngine::sequencePosition (int length) const noexcept
{
    const auto steps = static_cast<juce::int64> (juce::jlimit (1, stepsPerCycle, length));
    return static_cast<int> ((lastCycleStep + cycles * stepsPerCycle) % steps);
}
