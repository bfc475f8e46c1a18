/*
 * Runs LFO engines in a rack rig and checks the bus samples, phase ramps and display records they
 * leave behind. Each case sets parameters on a fresh rig, runs blocks of 512 samples and reads
 * unit u's output from bus channel u. Several cases pair two units at one rate: one puts out its
 * plain ramp, whose samples give the phase from which the other's output is worked out. The output
 * level fades in over the first block, so checks on settled output run a few blocks before they
 * read.
 */
#include "dsp/modulation/KwLfoEngine.h"
#include "dsp/common/ShapeTables.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
// Top of the LFO's output, just short of 1, and the exact value of a settled level ramp. Dividing
// a plain ramp's sample by it gives the phase back.
constexpr float fullLevel = 0.9999999f;

const KwLfoEngine& lfo (const ModRackRig& rig, int unit)
{
    auto* engine = dynamic_cast<KwLfoEngine*> (rig.host.findEngine (unit));
    EXPECT_NE (engine, nullptr) << unit;
    return *engine;
}

// Expected free rate in Hz for a knob position of 0 to 1, exponential in between: 0 gives 0.01,
// 0.5 about 1.10, and 1 gives 299 / 299 x 19.99 + 0.01 = 20.
double freeRateCurve (double x) { return (std::pow (300.0, x) - 1.0) / 299.0 * 19.99 + 0.01; }

float waveformOf (int shape, bool invert, float phase)
{
    float value = phase;
    float* channels[] { &value };
    phaseToWaveform (juce::dsp::AudioBlock<float> (channels, 1, 1), shape, invert);
    return value;
}

/** Phase change over one block, wrapped into 0..1. */
float phaseAdvance (ModRackRig& rig, int unit, int n)
{
    const float before = lfo (rig, unit).getPhaseRamp().phase;
    rig.run (n);
    // A ramp going from 0.9 to 0.1 gives -0.8, and subtracting its floor of -1 leaves 0.2. This
    // works for advances below one cycle; the fastest rate here, 20 Hz, moves 0.213 over 512
    // samples.
    const float delta = lfo (rig, unit).getPhaseRamp().phase - before;
    return delta - std::floor (delta);
}
} // namespace

TEST (KwLfoEngine, FreeAndSyncedRates)
{
    struct Row
    {
        const char* name;
        bool sync;
        // Bar division, held to 0..13. Index 7 is one bar and each step up doubles the rate, so it
        // is tempo / 240 x 2^(index - 7): 11 at 120 BPM gives 0.5 x 16 = 8 Hz.
        float index;
        // 0 is straight, 1 triplet (rate x 3/2), 2 dotted (rate x 2/3); the row with -4 acts as
        // straight.
        int clock;
        float freeRate;
        float tempo;
        bool playing;
        float modAmount;   // slot 1 of the rate, from a constant channel of about 1
        double hz;
    };

    // In the free modulated row 0.5 shaped by T0 is about 0.406, so the knob position becomes 0.1
    // + 0.8 x 0.406 = 0.425, about 0.70 Hz. The synced one adds 0.125 x 120 / 7.5 = 2 Hz to the
    // bar's 0.5.
    const Row rows[] {
        { "free 0", false, 8, 0, 0.0f, 120, false, 0, 0.01 },
        { "free 0.3", false, 8, 0, 0.3f, 120, false, 0, freeRateCurve (0.3) },
        { "free 1", false, 8, 0, 1.0f, 120, false, 0, 20.0 },
        { "one bar at 120", true, 7, 0, 0.3f, 120, true, 0, 0.5 },
        { "one bar, stopped", true, 7, 0, 0.3f, 120, false, 0, 0.5 },
        { "sixteenth at 120", true, 11, 0, 0.3f, 120, true, 0, 8.0 },
        { "one bar dotted", true, 7, 2, 0.3f, 120, true, 0, 1.0 / 3.0 },
        { "one bar triplet", true, 7, 1, 0.3f, 120, true, 0, 0.75 },
        { "unknown clock", true, 7, -4, 0.3f, 120, true, 0, 0.5 },
        { "tempo 0 counts as 10", true, 7, 0, 0.3f, 0, false, 0, 10.0 / 240.0 },
        { "index above 13", true, 20, 0, 0.3f, 120, true, 0, 20.0 },           // 1/64 bar: 32 Hz, clamped
        { "index below 0", true, -3, 0, 0.3f, 120, true, 0, 1.0 / 256.0 },
        { "1/64 bar at 60", true, 13, 0, 0.3f, 60, true, 0, 16.0 },
        // A modulated rate: free adds 0.8 x the amount shaped by T0; synced adds the amount
        // shaped by T1 times tempo / 7.5 Hz.
        { "free, modulated", false, 8, 0, 0.1f, 120, false, 0.5f,
          freeRateCurve (0.1 + 0.8 * (3.0 * std::pow (0.5, 2.3) - 2.0 * std::pow (0.5, 3.3))) },
        { "synced, modulated", true, 7, 0, 0.3f, 120, true, 0.5f, 0.5 + 0.125 * 16.0 },
    };

    for (const auto& row : rows)
    {
        ModRackRig rig;
        rig.setRack ({ 1, 0 });
        rig.set ("M_A1_m0", 1.0f);            // LFO 1 sits at the top: a constant source
        rig.set ("M_A0_g0", 2.0f);            // ramp up: the output is the phase
        rig.set ("M_A0_h0", row.sync ? 1.0f : 0.0f);
        rig.set ("M_A0_i0", (float) row.clock);
        rig.set ("M_A0_j0", row.index);
        rig.set ("M_A0_k0", row.freeRate);
        // Sources are numbered from 1, so 2 picks bus channel 1, the output of LFO 1. With an
        // amount of 0 the slot leaves the rate as it is.
        rig.set ("M_A0_k1", 2.0f);
        rig.set ("M_A0_k2", row.modAmount);
        rig.play (1.0, row.tempo);
        rig.gateData.hostPlaying = row.playing;

        rig.runBlocks (3, 512);
        const auto& engine = lfo (rig, 0);
        // The ramp's target is in cycles per sample, hence the factor of the 48 kHz sample rate.
        EXPECT_NEAR (engine.getPhaseRamp().rateRamp.getTargetValue() * 48000.0, row.hz, row.hz * 0.01) << row.name;
        EXPECT_NEAR (phaseAdvance (rig, 0, 512), row.hz * 512.0 / 48000.0, row.hz * 512.0 / 48000.0 * 0.01 + 2.0e-5)
            << row.name;
    }
}

TEST (KwLfoEngine, SyncedPhaseFollowsTheHostUnlessItsRateIsModulated)
{
    for (bool modulated : { false, true })
    {
        ModRackRig rig;
        rig.setRack ({ 1, 0 });
        rig.set ("M_A1_m0", 1.0f);
        rig.set ("M_A0_g0", 2.0f);
        rig.set ("M_A0_h0", 1.0f);
        rig.set ("M_A0_j0", 7.0f);            // one bar at 120 BPM
        rig.set ("M_A0_k1", modulated ? 2.0f : 0.0f);
        // Even an amount this small counts as modulation: the LFO then runs on from its own phase
        // instead of taking the host's.
        rig.set ("M_A0_k2", modulated ? 0.01f : 0.0f);
        rig.play (0.0, 120.0f);
        rig.runBlocks (3, 512);

        // The host jumps to quarter note 5, a quarter into the bar.
        rig.gateData.hostPosition = 5.0;
        // Three blocks at 0.5 Hz move the phase by just 0.016 from the start, well away from the
        // 0.25 that position 5 stands for (5 mod 4 = 1 of the bar's 4 quarter notes), so the two
        // outcomes can't be confused.
        const float before = lfo (rig, 0).getPhaseRamp().phase;
        rig.run (512);
        const float first = rig.channel (0)[0] / fullLevel;

        if (modulated)
            EXPECT_NEAR (first, before, 1.0e-3f);
        else
            EXPECT_NEAR (first, 0.25f, 1.0e-3f);
    }
}

TEST (KwLfoEngine, EveryLfoAlignsWithTheHostOnceInItsFirstBlock)
{
    // Free LFO at 20 Hz, 120 BPM: (position + 0.05) x 10 cycles per quarter note.
    auto phaseAfter = [] (double position, int blocks)
    {
        ModRackRig rig;
        rig.setRack ({ 0 });
        rig.set ("M_A0_k0", 1.0f);
        rig.play (position, 120.0f);
        rig.gateData.hostPlaying = false;
        rig.run (512);

        // Later host positions are ignored by a free LFO.
        for (int i = 1; i < blocks; ++i)
        {
            // Both runs of a pair get the same later positions: LFOs that followed them would end
            // at the same phase, and the difference checked below would be 0 instead of 0.5 or
            // 0.7.
            rig.gateData.hostPosition = 100.37 * i;
            rig.run (512);
        }
        return lfo (rig, 0).getPhaseRamp().phase;
    };

    const auto wrapped = [] (float x) { return x - std::floor (x); };

    // From 1.3 the start phase is 0.5; a negative position leaves it at 0.
    for (int blocks : { 1, 4 })
    {
        // Subtracting the run that starts at phase 0 takes out what the blocks themselves add. For
        // 0.62 the start is (0.62 + 0.05) x 10 = 6.7 cycles, which leaves 0.7.
        EXPECT_NEAR (wrapped (phaseAfter (1.3, blocks) - phaseAfter (-1.0, blocks)), 0.5f, 1.0e-3f) << blocks;
        EXPECT_NEAR (wrapped (phaseAfter (0.62, blocks) - phaseAfter (-1.0, blocks)), 0.7f, 1.0e-3f) << blocks;
    }
}

TEST (KwLfoEngine, WaveformsAndTheirModifiers)
{
    struct Row
    {
        int shape;
        bool invert;
        bool squared;
        bool saturate;
    };

    const Row rows[] {
        { 0, false, false, false }, { 1, false, false, false }, { 3, false, false, false },
        { 4, false, false, false }, { 5, false, false, false }, { 6, false, false, false },
        { 7, false, false, false }, { 0, true, false, false },  { 1, false, true, false },
        { 0, false, false, true },  { 2, true, true, true },    { 9, false, false, false },
    };

    for (const auto& row : rows)
    {
        // Unit 1 shows the phase that unit 0 turns into its waveform.
        ModRackRig rig;
        rig.setRack ({ 0, 1 });
        for (auto prefix : { "M_A0_", "M_A1_" })
            rig.set (juce::String (prefix) + "k0", 0.62f);
        rig.set ("M_A1_g0", 2.0f);
        rig.set ("M_A0_g0", (float) row.shape);
        rig.set ("M_A0_d0", row.invert ? 1.0f : 0.0f);
        rig.set ("M_A0_e0", row.squared ? 1.0f : 0.0f);
        rig.set ("M_A0_f0", row.saturate ? 1.0f : 0.0f);
        rig.runBlocks (3, 512);

        for (int i = 0; i < 512; i += 7)
        {
            // The modifiers follow the engine's order: waveform with its inversion, square,
            // saturation, and the level last. Saturating before squaring would give other values
            // in the row that has both.
            float y = waveformOf (row.shape, row.invert, rig.channel (1)[i] / fullLevel);
            if (row.squared)
                y *= y;
            if (row.saturate)
                y = saturationCurve (y);

            EXPECT_NEAR (rig.channel (0)[i], y * fullLevel, 2.0e-3f) << row.shape << " sample " << i;
        }
    }
}

TEST (KwLfoEngine, PhaseOffsetLevelAndPolarity)
{
    struct Row
    {
        const char* name;
        const char* letter;
        float value;
        std::function<float (float)> expected;   // of unit 1's plain output
    };

    const auto wrap = [] (float x) { return x - std::floor (x); };
    // The output offset adds 2 x value - 1: 0.75 raises by 0.5, while 1 and 0 shift by a whole
    // unit and leave just the clip limits. The bipolar switch lowers by half the full level.
    const Row rows[] {
        { "phase 0.25", "l", 0.25f, [wrap] (float y) { return wrap (y / fullLevel + 0.25f) * fullLevel; } },
        { "level 0.5", "o", 0.5f, [] (float y) { return y / fullLevel * 0.5f; } },
        { "bipolar", "c", 1.0f, [] (float y) { return y - 0.5f * fullLevel; } },
        { "offset 1 clips at the top", "m", 1.0f, [] (float) { return 1.0f; } },
        { "offset 0 clips at the bottom", "m", 0.0f, [] (float) { return 0.0f; } },
        { "offset 0.75", "m", 0.75f, [] (float y) { return juce::jmin (y + 0.5f * fullLevel, 1.0f); } },
        { "smoothing 1e-5 is none", "n", 1.0e-5f, [] (float y) { return y; } },
    };

    for (const auto& row : rows)
    {
        ModRackRig rig;
        rig.setRack ({ 0, 1 });
        for (auto prefix : { "M_A0_", "M_A1_" })
        {
            rig.set (juce::String (prefix) + "k0", 0.5f);
            rig.set (juce::String (prefix) + "g0", 2.0f);
        }
        rig.set (juce::String ("M_A0_") + row.letter + "0", row.value);
        rig.runBlocks (3, 512);

        float lowest = 1.0f, highest = -1.0f;
        for (int i = 0; i < 512; ++i)
        {
            // Unit 1's own ramp wraps between 1 and 0, but with a phase offset of 0.25 unit 0
            // wraps where y is about 0.75, hence the upper bound of 0.74 in the skip below.
            const float y = rig.channel (1)[i];
            // Gathered before the skip, so the range check also covers the samples at the jumps.
            lowest = juce::jmin (lowest, rig.channel (0)[i]);
            highest = juce::jmax (highest, rig.channel (0)[i]);

            // The ramp's wrap is a jump: samples right at it are left out.
            if (y < 0.01f || y > 0.74f)
                continue;

            EXPECT_NEAR (rig.channel (0)[i], row.expected (y), 2.0e-5f) << row.name << " sample " << i;
        }

        const bool bipolar = juce::String (row.letter) == "c";
        EXPECT_GE (lowest, bipolar ? -0.5f : 0.0f) << row.name;
        EXPECT_LE (highest, bipolar ? 0.5f : 1.0f) << row.name;
    }
}

TEST (KwLfoEngine, DefaultsRiseFromZeroAndSmoothingRoundsEdges)
{
    ModRackRig rig;
    rig.setRack ({ 0, 1, 2 });
    rig.set ("M_A1_g0", 5.0f);                // square
    rig.set ("M_A2_g0", 5.0f);
    rig.set ("M_A2_n0", 0.5f);                // smoothed square
    for (auto prefix : { "M_A1_", "M_A2_" })
        rig.set (juce::String (prefix) + "k0", 0.8f);

    // Defaults: a sine from its minimum at 0.31 Hz, unipolar, whose level fades in from 0
    // over 512 samples.
    rig.gateData.hostPosition = -1.0;
    rig.run (512);
    EXPECT_LT (rig.channel (0)[0], 1.0e-6f);
    EXPECT_NEAR (freeRateCurve (0.3), lfo (rig, 0).getPhaseRamp().rateRamp.getTargetValue() * 48000.0, 0.01);
    EXPECT_EQ (lfo (rig, 0).getLevelRamp().getCurrentValue(), fullLevel);
    for (int i = 0; i < 512; ++i)
        ASSERT_TRUE (rig.channel (0)[i] >= 0.0f && rig.channel (0)[i] <= 1.0f) << i;

    // The smoothed square takes values between its two levels; the plain one never does.
    int between = 0, plainBetween = 0;
    // At about 6.35 Hz these blocks span some 1.36 cycles, enough for at least two edges. The
    // level's fade is over by now; during it the plain square would show values between its levels
    // as well.
    for (int block = 0; block < 20; ++block)
    {
        rig.run (512);
        for (int i = 0; i < 512; ++i)
        {
            between += rig.channel (2)[i] > 0.05f && rig.channel (2)[i] < 0.95f ? 1 : 0;
            plainBetween += rig.channel (1)[i] > 0.0f && rig.channel (1)[i] < fullLevel ? 1 : 0;
        }
    }
    EXPECT_GT (between, 100);
    EXPECT_EQ (plainBetween, 0);
}

TEST (KwLfoEngine, PowerOffSilencesTheChannelAndKeepsTheDisplay)
{
    ModRackRig rig;
    rig.setRack ({ 3 });
    rig.set ("M_A3_k0", 0.7f);
    rig.runBlocks (3, 512);
    const auto& record = rig.modData.lfoUnits[3];
    const float shown = record.displayOutput;
    const float phase = record.displayPhase;
    // Something above 0 must be on show, or a display reset to 0 could pass for one that was kept.
    EXPECT_GT (shown + phase, 0.0f);

    rig.set ("M_A3_a0", 0.0f);
    rig.run (512);
    for (int i = 0; i < 512; ++i)
        ASSERT_EQ (rig.channel (3)[i], 0.0f) << i;
    EXPECT_EQ (record.displayOutput.load(), shown);
    EXPECT_EQ (record.displayPhase.load(), phase);

    rig.set ("M_A3_a0", 1.0f);
    rig.run (512);
    EXPECT_EQ (record.displayOutput.load(), rig.channel (3)[0]);
    EXPECT_NE (record.displayPhase.load(), phase);
}

TEST (KwLfoEngine, ControlSequencerLaneGatesTheOutput)
{
    ModRackRig rig;
    rig.setRack ({ 0, 1 });
    for (auto prefix : { "M_A0_", "M_A1_" })
        rig.set (juce::String (prefix) + "m0", 1.0f);   // both sit at the top
    rig.set ("M_A0_00", 3.0f);                          // unit 0 on lane 3; unit 1 on none
    rig.gateData.ctrlSeqPower = true;

    // A lane's entry holds the sample at which its gate changes, -1 for no change in the block,
    // and the gate's state.
    GateCtrlSeqData::LaneStates closed {};
    for (auto& lane : closed)
        lane = { -1, false };
    rig.gateData.setLaneStates (closed);

    rig.runBlocks (3, 512);
    EXPECT_EQ (rig.channel (0)[511], 0.0f);
    EXPECT_NEAR (rig.channel (1)[511], fullLevel, 1.0e-6f);

    // The lane opens at sample 50 and the output fades in over 10 ms.
    auto open = closed;
    // Lanes are numbered from 1, with 0 for none, so lane 3 is entry 2. At 48 kHz 10 ms are 480
    // steps, and the first falls on sample 50 itself: 1/480 of the full level.
    open[2] = { 50, true };
    rig.gateData.setLaneStates (open);
    rig.run (512);
    EXPECT_EQ (rig.channel (0)[49], 0.0f);
    EXPECT_NEAR (rig.channel (0)[50], fullLevel / 480.0f, 1.0e-6f);
    EXPECT_NEAR (rig.channel (0)[50 + 479], fullLevel, 1.0e-6f);

    // With the sequencer off the lane is ignored.
    rig.gateData.setLaneStates (closed);
    // The lanes were closed again first, so full output from the next sample on shows that they
    // are ignored.
    rig.gateData.ctrlSeqPower = false;
    rig.run (512);
    EXPECT_NEAR (rig.channel (0)[0], fullLevel, 1.0e-6f);
}
