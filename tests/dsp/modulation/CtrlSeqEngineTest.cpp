#include "dsp/modulation/CtrlSeq_Engine.h"
#include "dsp/modulation/ModDataHandler.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <map>

namespace
{
/** A control sequencer on its own "trigseq" tree, switched on, with a transport that the
    rig moves on by itself while it plays. */
struct SequencerRig
{
    explicit SequencerRig (double rate = 48000.0, int maxBlock = 512)
        : sampleRate (rate)
    {
        trigseq.appendChild (juce::ValueTree (GateCtrlSeqData::probabilityRootType), nullptr);
        data->attachToTree (trigseq);
        data->ctrlSeqPower = true;
        engine.prepare ({ sampleRate, static_cast<juce::uint32> (maxBlock), 2 });
    }

    /** Puts steps start..start+length-1 of a lane of pattern 0 on. */
    void addRange (int lane, int start, int length)
    {
        auto grid = trigseq.getOrCreateChildWithName ("gridptrn1", nullptr);
        grid.setProperty ("G" + juce::String (grid.getNumProperties()),
                          juce::String (lane) + "_" + juce::String (start) + "_" + juce::String (length), nullptr);
    }

    void setProbability (int lane, double probability)
    {
        auto root = trigseq.getChildWithName (GateCtrlSeqData::probabilityRootType);
        root.getOrCreateChildWithName ("ptrn1", nullptr).setProperty ("prob" + juce::String (lane + 1), probability, nullptr);
    }

    /** Puts every step of a lane on as its own one-step range, so the lane fires at every
        step change and its offsets show where the steps change. */
    void fireEveryStep (int lane)
    {
        for (int s = 0; s < GateCtrlSeqData::maxSteps; ++s)
            addRange (lane, s, 1);
    }

    void load() { data->rebuildPatterns(); }

    void play (double ppq, float bpm)
    {
        data->hostPlaying = true;
        data->hostPosition = ppq;
        data->hostTempo = bpm;
    }

    const GateCtrlSeqData::LaneStates& runBlock (int n)
    {
        engine.step (n);
        sample += n;

        if (data->hostPlaying)
            data->hostPosition = data->hostPosition + n / sampleRate * data->hostTempo / 60.0;

        return data->laneStates;
    }

    /** Runs blocks until `total` samples have passed; returns the sequence position at every
        step change of a lane that fires at every step, keyed by the block's first sample
        plus the lane's event offset. */
    std::map<long, int> stepChanges (int lane, long total, int blockSize = 512)
    {
        std::map<long, int> changes;
        while (sample < total)
        {
            const long start = sample;
            const auto& states = runBlock (blockSize);
            if (states[(size_t) lane].eventOffset >= 0)
                changes[start + states[(size_t) lane].eventOffset] = engine.getSequencePosition();
        }
        return changes;
    }

    double sampleRate;
    long sample = 0;
    juce::UndoManager undoManager;
    juce::ValueTree trigseq { "trigseq" };
    std::unique_ptr<GateCtrlSeqData> data = std::make_unique<GateCtrlSeqData> (&undoManager);
    ModDataHandler modData { &undoManager };
    CtrlSeq_Engine engine { *data, modData };
};

std::vector<long> lengthsBetween (const std::map<long, int>& changes)
{
    std::vector<long> lengths;
    long previous = -1;
    for (const auto& [at, position] : changes)
    {
        if (previous >= 0)
            lengths.push_back (at - previous);
        previous = at;
    }
    return lengths;
}
} // namespace

TEST (StepRateToHz, OneStepLastsOneSyncedNoteValue)
{
    struct Row
    {
        int index;
        int clock;
        float tempo;
        double stepSeconds;
    };

    const Row rows[] {
        { 11, 0, 120.0f, 0.125 },           // a sixteenth: 16 steps in 2 s, 0.5 Hz
        { 7, 0, 120.0f, 2.0 },              // one bar
        { 7, 2, 120.0f, 3.0 },              // one bar dotted
        { 7, 1, 120.0f, 2.0 * 0.666667 },   // one bar triplet
        { 0, 0, 120.0f, 256.0 },            // 128 bars
        { 14, 0, 60.0f, 4.0 / 128.0 },      // 1/128 bar at 60 BPM
        { 11, -3, 120.0f, 0.125 },          // an unknown clock counts as straight
        { 15, 0, 120.0f, 1.0 },             // indexes outside 0..14: one step per second
        { -1, 2, 120.0f, 1.0 },
        { 7, 0, 0.0f, 24.0 },               // tempos below 10 BPM count as 10
    };

    for (const auto& row : rows)
        EXPECT_NEAR (stepRateToHz (row.index, row.clock, row.tempo), 1.0 / (16.0 * row.stepSeconds), 1.0e-6)
            << row.index << " " << row.clock;
}

TEST (CtrlSeqEngine, SwitchedOffEveryLaneIsIdleAndThePositionIsCleared)
{
    SequencerRig rig;
    rig.fireEveryStep (0);
    rig.addRange (1, 0, 32);
    rig.load();
    rig.play (0.0, 120.0f);

    rig.runBlock (512);
    EXPECT_TRUE (rig.data->laneStates[1].gate);
    EXPECT_EQ (rig.engine.getSequencePosition(), 0);

    rig.data->ctrlSeqPower = false;
    for (int block = 0; block < 20; ++block)
    {
        for (const auto& lane : rig.runBlock (512))
        {
            EXPECT_EQ (lane.eventOffset, -1);
            EXPECT_FALSE (lane.gate);
        }
    }
    EXPECT_EQ (rig.engine.getSequencePosition(), -1);
}

TEST (CtrlSeqEngine, SyncedStepsFollowTheHostTempo)
{
    // 120 BPM, a sixteenth per step: 6000 samples at 48 kHz; the phase follows the host
    // position, so steps change on the sixteenth grid of the host's timeline.
    SequencerRig rig;
    rig.fireEveryStep (0);
    rig.load();
    rig.play (0.0, 120.0f);

    const auto changes = rig.stepChanges (0, 48000 * 3);
    ASSERT_GE (changes.size(), 20u);

    int expectedPosition = 0;
    for (const auto& [at, position] : changes)
    {
        EXPECT_NEAR ((double) at, 6000.0 * expectedPosition, 1.0) << expectedPosition;
        EXPECT_EQ (position, expectedPosition % 16);
        ++expectedPosition;
    }

    // A dotted bar per step at 120 BPM: 3 s per step.
    SequencerRig dotted;
    dotted.fireEveryStep (0);
    dotted.load();
    dotted.data->syncRateIndex = 7;
    dotted.data->clockType = 2;
    dotted.play (0.0, 120.0f);
    const auto slow = lengthsBetween (dotted.stepChanges (0, 48000 * 10));
    ASSERT_EQ (slow.size(), 3u);
    for (auto length : slow)
        EXPECT_NEAR ((double) length, 144000.0, 3.0);
}

TEST (CtrlSeqEngine, FreeRunningStepsFollowTheRateControl)
{
    struct Row
    {
        float control;
        double stepsPerSecond;
    };

    // The free-rate curve runs 0.01 to 64 steps per second.
    const Row rows[] { { 1.0f, 64.0 }, { 0.7f, (std::pow (300.0, 0.7) - 1.0) / 299.0 * 63.99 + 0.01 } };

    for (const auto& row : rows)
    {
        SequencerRig rig;
        rig.fireEveryStep (0);
        rig.load();
        rig.data->syncToHost = false;
        rig.data->freeRate = row.control;

        // Free-running ignores the transport altogether.
        const auto lengths = lengthsBetween (rig.stepChanges (0, 48000 * 2));
        ASSERT_GE (lengths.size(), 10u);
        for (size_t i = 2; i < lengths.size(); ++i)
            EXPECT_NEAR ((double) lengths[i], 48000.0 / row.stepsPerSecond, 48000.0 / row.stepsPerSecond * 0.02 + 1.0)
                << row.control;
    }
}

TEST (CtrlSeqEngine, SwingLengthensTheFirstStepOfEveryPair)
{
    struct Row
    {
        float control;
        float factor;
    };

    const Row rows[] { { 0.0f, 1.0f }, { 1.0f, 1.49f }, { -1.0f, 0.51f }, { 5.0f, 1.49f } };

    for (const auto& row : rows)
    {
        SequencerRig rig;
        rig.fireEveryStep (0);
        rig.load();
        rig.data->swing = row.control;
        rig.play (0.0, 120.0f);

        const auto lengths = lengthsBetween (rig.stepChanges (0, 48000 * 2));
        EXPECT_FLOAT_EQ (rig.engine.getSwingWarp().getFactor(), row.factor) << row.control;
        ASSERT_GE (lengths.size(), 8u);

        // Lengths alternate between factor and 2 - factor step lengths. The warp table's
        // 512 entries round the corners of the warp, which moves an edge by up to 1.5 %.
        for (size_t i = 0; i + 1 < lengths.size(); i += 2)
        {
            EXPECT_NEAR ((double) lengths[i], 6000.0 * row.factor, 90.0) << row.control << " step " << i;
            EXPECT_NEAR ((double) lengths[i + 1], 6000.0 * (2.0 - row.factor), 90.0) << row.control << " step " << i;
        }
    }

    // No swing leaves the phases where they are.
    SequencerRig rig;
    rig.data->swing = 0.0f;
    rig.runBlock (16);
    for (float phase : { 0.0f, 0.01f, 0.3f, 0.5f, 0.77f, 0.9999f })
        EXPECT_NEAR (rig.engine.getSwingWarp().warp (phase), phase, 1.0e-6f);
}

TEST (CtrlSeqEngine, PositionCountsStepsModuloTheSequenceLength)
{
    struct Row
    {
        int lastStepIndex;
        int steps;
    };

    // 12 steps run 0..11 across the sixteen-step phase cycle; 32 run through two cycles;
    // values outside 1..32 steps are clamped.
    const Row rows[] { { 11, 12 }, { 31, 32 }, { 0, 1 }, { -5, 1 }, { 40, 32 } };

    for (const auto& row : rows)
    {
        SequencerRig rig;
        rig.fireEveryStep (0);
        rig.load();
        rig.data->lastStepIndex = row.lastStepIndex;
        rig.data->syncToHost = false;
        rig.data->freeRate = 1.0f;    // 750 samples per step

        const auto changes = rig.stepChanges (0, 750 * 70);
        ASSERT_GE (changes.size(), 60u);

        int expected = 0;
        for (const auto& change : changes)
        {
            EXPECT_EQ (change.second, expected % row.steps) << row.lastStepIndex;
            ++expected;
        }
    }
}

TEST (CtrlSeqEngine, RangesFireAtTheirStartAndHoldTheirDecision)
{
    SequencerRig rig;
    rig.addRange (2, 4, 2);       // steps 4 and 5
    rig.addRange (3, 0, 32);      // probability 0: never fires
    rig.setProbability (3, 0.0);
    rig.load();
    rig.data->syncToHost = false;
    rig.data->freeRate = 1.0f;    // 750 samples per step

    int previous = -1;
    int blocksAtFour = 0;
    for (int block = 0; block < 3 * 20; ++block)
    {
        const auto& states = rig.runBlock (250);
        const int position = rig.engine.getSequencePosition();
        const bool stepChanged = position != previous;
        previous = position;
        const auto lane = states[2];

        if (position == 4 && stepChanged)
        {
            EXPECT_GE (lane.eventOffset, 0);
            EXPECT_TRUE (lane.gate);
        }
        else
        {
            EXPECT_EQ (lane.eventOffset, -1) << position;
            EXPECT_EQ (lane.gate, position == 4 || position == 5) << position;
        }

        blocksAtFour += position == 4 ? 1 : 0;
        EXPECT_FALSE (states[3].gate);
        EXPECT_EQ (states[3].eventOffset, -1);
    }

    EXPECT_GE (blocksAtFour, 2);
}

TEST (CtrlSeqEngine, ProbabilityDecidesAtTheRangeStartForTheWholeRange)
{
    SequencerRig rig;
    rig.addRange (5, 0, 2);
    rig.setProbability (5, 0.5);
    rig.load();
    rig.data->syncToHost = false;
    rig.data->freeRate = 1.0f;
    rig.data->lastStepIndex = 3;  // four steps: the range starts at every fourth step

    int starts = 0, fired = 0, previous = -1;
    bool decided = false;
    while (starts < 400)
    {
        const auto lane = rig.runBlock (250)[5];
        const int position = rig.engine.getSequencePosition();

        if (position == 0 && previous != 0)
        {
            ++starts;
            decided = lane.gate;
            fired += decided ? 1 : 0;
            EXPECT_EQ (lane.eventOffset >= 0, lane.gate);
        }
        else
        {
            // Inside the range the lane keeps its decision; past it the lane is off.
            EXPECT_EQ (lane.eventOffset, -1);
            EXPECT_EQ (lane.gate, position <= 1 && decided) << position;
        }

        previous = position;
    }

    EXPECT_NEAR (fired, 200, 50);
}

TEST (CtrlSeqEngine, EveryFiringLaneGetsTheSampleOfTheStepChange)
{
    SequencerRig rig;
    rig.addRange (0, 1, 1);
    rig.addRange (7, 1, 3);
    rig.addRange (15, 1, 1);
    rig.load();

    // A block at the start settles the rate; then a block that begins 37.5 samples before
    // the second sixteenth: its first phase past the edge is sample 37.
    rig.play (0.0, 120.0f);
    rig.runBlock (512);
    rig.data->hostPosition = (6000.0 - 37.5) / 24000.0;
    const auto& states = rig.runBlock (512);

    for (size_t lane : { 0u, 7u, 15u })
    {
        EXPECT_EQ (states[lane].eventOffset, 37) << lane;
        EXPECT_TRUE (states[lane].gate) << lane;
    }
    EXPECT_EQ (states[1].eventOffset, -1);
}

TEST (CtrlSeqEngine, ResetStartsTheSequenceFromItsFirstStep)
{
    SequencerRig rig;
    rig.fireEveryStep (0);
    rig.load();
    rig.data->syncToHost = false;
    rig.data->freeRate = 1.0f;
    rig.data->lastStepIndex = 31;

    rig.stepChanges (0, 750 * 20);
    EXPECT_GT (rig.engine.getSequencePosition(), 16);
    EXPECT_EQ (rig.engine.getCycleCount(), 1);

    rig.engine.reset();
    EXPECT_EQ (rig.engine.getSequencePosition(), -1);
    EXPECT_EQ (rig.engine.getCycleCount(), 0);

    const auto& states = rig.runBlock (100);
    EXPECT_EQ (rig.engine.getSequencePosition(), 0);
    EXPECT_EQ (states[0].eventOffset, 0);
    EXPECT_EQ (rig.data->currentStep, 0);
}

TEST (CtrlSeqEngine, StepAllocatesNothing)
{
    SequencerRig rig (44100.0, 1);
    for (int lane = 0; lane < 16; ++lane)
        rig.fireEveryStep (lane);
    rig.load();
    rig.play (3.0, 133.0f);
    rig.data->swing = 0.4f;

    std::size_t count = 0;
    auto runOnAudioSide = [&] (int blocks)
    {
        AllocationCounter allocations;
        for (int block = 0; block < blocks; ++block)
            rig.runBlock (1);
        rig.runBlock (0);
        count += allocations.count();
    };

    runOnAudioSide (5000);

    // A new pattern is taken over without allocating as well.
    rig.addRange (3, 2, 2);
    rig.load();
    runOnAudioSide (10);
    EXPECT_EQ (count, 0u);
    EXPECT_GE (rig.engine.getSequencePosition(), 0);
}

// At a steady rate the clock works out only the phases it reads: the steps still change at the
// samples that the ramp's written and warped phases give, through rate glides and swings, in
// blocks of any length.
TEST (CtrlSeqEngine, StepsChangeWhereTheWrittenPhasesSay)
{
    juce::SharedResourcePointer<ShapeTables> shapeTables;
    const auto stepOf = [] (float phase) { return juce::jlimit (0, 15, static_cast<int> (juce::jmax (phase, 0.0f) * 16.0f)); };

    for (float swing : { 0.0f, 0.6f, -0.8f })
    {
        SequencerRig rig;
        rig.fireEveryStep (0);
        rig.load();
        rig.data->syncToHost = false;
        rig.data->swing = swing;

        PhaseRamp ramp;
        ramp.prepare ({ 48000.0, 512, 2 });
        ramp.reset();
        SwingWarp warp;
        warp.setSwing (swing);
        juce::AudioBuffer<float> phases (1, 512);
        juce::Random random (7);
        int lastStep = -1, changes = 0;

        for (int block = 0; block < 4000; ++block)
        {
            // A new rate now and then glides in, then holds.
            if (block % 300 == 0)
                rig.data->freeRate = 0.55f + 0.45f * random.nextFloat();

            const int lengths[] { 64, 64, 1, 7, 300, 512 };
            const int n = lengths[random.nextInt (static_cast<int> (std::size (lengths)))];
            const float rate = shapeTables->tables[2].processSample (rig.data->freeRate) * 0.0625f;
            ramp.rateRamp.setTargetValue (std::abs (rate) * ramp.inverseSampleRate);
            ramp.process (juce::dsp::AudioBlock<float> (phases), n);
            warp.process (juce::dsp::AudioBlock<float> (phases), n);

            int expected = -1;
            for (int i = 0; i < n && expected < 0; ++i)
                expected = stepOf (phases.getSample (0, i)) != lastStep ? i : -1;
            lastStep = stepOf (phases.getSample (0, n - 1));
            changes += expected >= 0 ? 1 : 0;

            ASSERT_EQ (rig.runBlock (n)[0].eventOffset, expected) << swing << ", block " << block << " of " << n;
        }

        EXPECT_GT (changes, 300) << swing;
    }
}
