#pragma once

#include "dsp/common/ModAmountCurves.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/common/GateCtrlSeqData.h"
#include "dsp/common/ShapeTables.h"
#include "dsp/modulation/SwingWarp.h"

#include <array>
#include <juce_dsp/juce_dsp.h>

class ModDataHandler;

/** The control sequencer's clock: advanced once per block before any unit runs.

    A phase ramp runs one cycle per sixteen steps, synced to the host or free, with swing.
    The phase gives a position in a sequence of 1 to 32 steps; at every step change each of
    the sixteen lanes is decided anew (a range that starts at the position fires with its
    lane's probability, a lane inside a range keeps what its range decided) and the result,
    with the sample at which the step changed, goes to the units through the sequencer data. */
class CtrlSeq_Engine : public juce::dsp::ProcessorBase
{
public:
    CtrlSeq_Engine (GateCtrlSeqData& sequencerData, ModDataHandler& model);
    ~CtrlSeq_Engine() override;

    void prepare (const juce::dsp::ProcessSpec& newSpec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>&) override {}

    /** Starts the sequence again from its first step (also when the host jumps back). */
    void reset() override;

    /** Advances the clock over a block of n samples and publishes the lane states. */
    void step (int numSamples);

    /** Position in the sequence at the last step change; -1 after a reset or while off. */
    int getSequencePosition() const noexcept { return sequencePosition; }
    int getCycleCount() const noexcept { return cycleCount; }
    const SwingWarp& getSwingWarp() const noexcept { return swingWarp; }
    const PhaseRamp& getPhaseRamp() const noexcept { return phaseRamp; }

private:
    void updateRate() noexcept;
    void decideLanes (int eventOffset) noexcept;

    // The shared curve tables (the main engine holds them for the processor's life).
    juce::SharedResourcePointer<ShapeTables> shapeTables;
    juce::SharedResourcePointer<ModAmountCurves> amountCurves;

    juce::dsp::ProcessSpec spec { 1000.0, 10, 2 };
    int lastStepInCycle = -1;
    float lastPhase = 0.0f;
    int sequencePosition = 0;
    int cycleCount = 0;
    GateCtrlSeqData::LaneStates outLanes {};
    /** The lane states between step changes: on where a range that fired holds the lane, and
        without an event. */
    GateCtrlSeqData::LaneStates heldLanes {};
    /** The synced rate and the settings and tempo it was worked out for. */
    struct SyncedRate
    {
        int index = -1, clock = -1;
        float tempo = 0.0f, rate = 0.0f;
    };
    SyncedRate syncedRate;
    GateCtrlSeqData::ProbabilityRow stepProbability {};
    PhaseRamp phaseRamp;
    juce::AudioBuffer<float> phaseBuffer;
    SwingWarp swingWarp;
    GateCtrlSeqData& gateData;
    ModDataHandler& modData;     // held for the units' records; the clock itself reads none
    juce::Random random;
};

/** Rate in Hz of a sixteen-step cycle whose every step lasts one synced note value: index
    0..14 runs from 128 bars down to 1/128 bar (7 is one bar, 11 a sixteenth); clock 1 is
    triplet, 2 dotted. Any other index gives one step per second; tempos below 10 BPM
    count as 10. */
float stepRateToHz (int syncIndex, int clockType, float tempo) noexcept;
