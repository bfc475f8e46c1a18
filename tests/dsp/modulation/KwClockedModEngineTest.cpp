/*
 * Plays step sequencers, shapers, 2-D LFOs and gate sequencers in a small modulation rack and
 * checks the engine type they share through its bus channels, its phase ramp and the displays it
 * updates. Each case builds its own rig, so no phase or setting carries over. The rack is chosen
 * first, settings are then written by key or straight into the unit data, and running blocks
 * renders them; results are read after that. Tempo and lane states enter through the rig's gate
 * data, and a change made between two runs is expected to show in the next one.
 */
#include "dsp/modulation/KwClockedModEngine.h"
#include "dsp/modulation/ModChannelLayout.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"
#include "tests/support/AllocationCounter.h"

#include <cmath>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;

// Gives a unit's engine as its concrete type, for tests that read the phase ramp. The unit must
// already be in the rack, so call it after setRack.
const KwClockedModEngine& clocked (const ModRackRig& rig, int unit)
{
    auto* engine = dynamic_cast<KwClockedModEngine*> (rig.host.findEngine (unit));
    EXPECT_NE (engine, nullptr) << unit;
    return *engine;
}

// Expected free rate for a knob at x, rising exponentially from 0.01 at 0 to top at 1. With base
// 300 and top 10 the knob's middle gives (17.32 - 1) / 299 * 9.99 + 0.01, about 0.555, far below
// half of top.
double curve (double x, double exponentBase, double top)
{
    return (std::pow (exponentBase, x) - 1.0) / (exponentBase - 1.0) * (top - 0.01) + 0.01;
}

// Expected shaping of a modulation amount on a sequencer's rate: 0 and 1 stay where they are,
// while 0.5 becomes about 0.406, so the modulated 1/64 row expects 2.406 cycles per second.
double amountCurve0 (double a) { return 3.0 * std::pow (a, 2.3) - 2.0 * std::pow (a, 3.3); }
} // namespace

TEST (KwClockedModEngine, EachKindMakesItsEngine)
{
    ModRackRig rig;
    // The first and last unit of each kind, so that both ends of the instance numbering are
    // checked.
    rig.setRack ({ 24, 27, 28, 31, 32, 35, 48, 51 });
    rig.run (64);
    ASSERT_EQ (rig.host.getNumEngines(), 8);

    for (int unit : { 24, 27, 28, 31, 32, 35, 48, 51 })
    {
        const auto* engine = rig.host.findEngine (unit);
        ASSERT_NE (engine, nullptr) << unit;
        EXPECT_NE (dynamic_cast<const KwClockedModEngine*> (engine), nullptr) << unit;
        EXPECT_EQ (engine->getInstance(), ModChannelLayout::instanceOf (unit)) << unit;
    }
}

TEST (KwClockedModEngine, FreeAndSyncedRates)
{
    struct Row
    {
        const char* name;
        int unit;
        bool sync;
        // Each index up halves the note value: 0 is 128 bars, 7 one bar, 11 a sixteenth and 13 a
        // 1/64. The rows with 20 and -3 expect the nearest end of the range, 1/64 for the
        // sequencer and 128 bars for the 2-D LFO.
        float index;
        // 0 is straight, 1 triplet (rate times 1.5) and 2 dotted (rate times 2/3).
        int clock;
        float freeRate;
        float tempo;
        float modAmount;   // slot 1 of the rate, from a channel at about 1
        // A sequencer's cycle is all sixteen steps: sixteenths at 120 BPM last 0.125 s, so a cycle
        // takes 2 s and the rate is 0.5. For the other kinds the note value is the whole cycle.
        double cyclesPerSecond;
    };

    // Sequencers run sixteen steps per cycle: synced, each step lasts one note value and
    // modulation adds tempo / 120 cycles per second; free, the rate counts steps (0.01..64).
    // The shaper's free rate runs 0.01..10 Hz, the 2-D LFO's 0.01..20 Hz; synced, the cycle
    // is one note value and modulation (shaped by x^3) adds tempo / 7.5 Hz.
    const Row rows[] {
        { "step, 1/16 at 120", 24, true, 11, 0, 0.5f, 120, 0, 0.5 },
        { "step, 1/64 at 120", 24, true, 13, 0, 0.5f, 120, 0, 2.0 },
        { "step, index above 13", 24, true, 20, 0, 0.5f, 120, 0, 2.0 },
        { "step, 1/16 dotted", 24, true, 11, 2, 0.5f, 120, 0, 1.0 / 3.0 },
        { "step, tempo 0 counts as 10", 24, true, 11, 0, 0.5f, 0, 0, 0.5 / 12.0 },
        { "step, modulated", 24, true, 13, 0, 0.5f, 120, 0.5f, 2.0 + amountCurve0 (0.5) },
        { "step, free 1", 24, false, 11, 0, 1.0f, 120, 0, 4.0 },
        { "step, free 0", 24, false, 11, 0, 0.0f, 120, 0, 0.01 / 16.0 },
        { "step, free 0.4", 24, false, 11, 0, 0.4f, 120, 0, curve (0.4, 300, 64) / 16.0 },
        { "gate, 1/16 at 90", 48, true, 11, 0, 0.5f, 90, 0, 0.375 },
        { "gate, free 0.4, modulated", 48, false, 11, 0, 0.4f, 120, 0.5f,
          curve (0.4 + 0.8 * amountCurve0 (0.5), 300, 64) / 16.0 },
        { "shaper, one bar", 28, true, 7, 0, 0.5f, 120, 0, 0.5 },
        { "shaper, one bar triplet", 28, true, 7, 1, 0.5f, 120, 0, 0.75 },
        { "shaper, modulated", 28, true, 7, 0, 0.5f, 120, 0.5f, 0.5 + 0.125 * 16.0 },
        { "shaper, free 1", 28, false, 7, 0, 1.0f, 120, 0, 10.0 },
        { "shaper, free 0.5", 28, false, 7, 0, 0.5f, 120, 0, curve (0.5, 300, 10) },
        { "2-D, free 1", 32, false, 7, 0, 1.0f, 120, 0, 20.0 },
        { "2-D, free 0.3", 32, false, 7, 0, 0.3f, 120, 0, curve (0.3, 300, 20) },
        { "2-D, 1/16 bar", 32, true, 11, 0, 0.3f, 120, 0, 8.0 },
        { "2-D, index below 0", 32, true, -3, 0, 0.3f, 120, 0, 1.0 / 256.0 },
    };

    for (const auto& row : rows)
    {
        ModRackRig rig;
        rig.setRack ({ 1, row.unit });
        rig.set ("M_A1_m0", 1.0f);            // LFO 1 sits at the top: a constant source
        const auto prefix = prefixOf (row.unit);
        setKey (rig, prefix + "h0", row.sync ? 1.0f : 0.0f);
        setKey (rig, prefix + "i0", (float) row.clock);
        setKey (rig, prefix + "j0", row.index);
        setKey (rig, prefix + "k0", row.freeRate);
        // A slot names its source as channel + 1, so 2 picks channel 1, the constant LFO.
        setKey (rig, prefix + "k1", 2.0f);
        setKey (rig, prefix + "k2", row.modAmount);
        rig.gateData.hostTempo = row.tempo;

        rig.runBlocks (3, 512);
        const auto& ramp = clocked (rig, row.unit).getPhaseRamp();
        // The ramp holds cycles per sample, hence the factor of 48000. Its target is read rather
        // than its current value, so a ramp still moving does not matter. The tolerance is
        // relative because the expected rates run from 0.000625 to 20.
        EXPECT_NEAR (ramp.rateRamp.getTargetValue() * 48000.0, row.cyclesPerSecond, row.cyclesPerSecond * 0.01)
            << row.name;
    }
}

TEST (KwClockedModEngine, ASyncedRateFollowsTheTempoFromBlockToBlock)
{
    // Sequencers, shaper and 2-D LFO, synced: when the host's tempo moves from 120 to 90 and back, the
    // rate and the samples per beat follow at once, in step with the tempo.
    for (int unit : { 24, 28, 32, 48 })
    {
        ModRackRig rig;
        rig.setRack ({ unit });
        const auto prefix = prefixOf (unit);
        setKey (rig, prefix + "h0", 1.0f);
        setKey (rig, prefix + "j0", 9.0f);
        // Taken once, before any block: the same ramp has to follow every tempo change, without
        // the engine being rebuilt.
        const auto& ramp = clocked (rig, unit).getPhaseRamp();

        // 0 means not measured yet. The first pass, at 120, sets the reference; the second must
        // then give three quarters of it, and the third must come back to it.
        double rateAt120 = 0.0;
        for (float tempo : { 120.0f, 90.0f, 120.0f })
        {
            rig.gateData.hostTempo = tempo;
            rig.runBlocks (3, 512);

            if (rateAt120 == 0.0)
                rateAt120 = ramp.rateRamp.getTargetValue();

            EXPECT_NEAR (ramp.rateRamp.getTargetValue(), rateAt120 * tempo / 120.0f, rateAt120 * 1.0e-5) << "unit " << unit << " at " << tempo;
            // 24000 samples per beat at 120 BPM, 32000 at 90.
            EXPECT_FLOAT_EQ (ramp.samplesPerBeat, 48000.0f * 60.0f / tempo) << "unit " << unit << " at " << tempo;
        }
    }
}

TEST (KwClockedModEngine, SequencersStartAgainFromTheFirstStepAtOnceAfterAReset)
{
    // Five steps of 1/64 bar (1500 samples); the clock stops inside the first step of its
    // second cycle (sequence step 1) and the host resets the rack: step 0 sounds from the
    // first block on, even though the clock is back in the same step within its cycle.
    struct Row
    {
        int unit;
        const char* lengthKey;
        // The step sequencer takes its last step, counted from 0, and the gate sequencer its
        // number of cells, so 4 and 5 both make a sequence of five.
        float lengthValue;
        std::function<int (ModDataHandler&)> shownStep;
    };

    const Row rows[] {
        { 24, "e0", 4.0f, [] (ModDataHandler& m) { return m.stepSeqUnits[0].displayStep.load(); } },
        { 48, "c0", 5.0f, [] (ModDataHandler& m) { return m.gateSeqUnits[0].displayCell.load(); } },
    };

    for (const auto& row : rows)
    {
        ModRackRig rig;
        rig.setRack ({ row.unit });
        const auto prefix = prefixOf (row.unit);
        setKey (rig, prefix + "h0", 1.0f);
        setKey (rig, prefix + "j0", 13.0f);
        setKey (rig, prefix + row.lengthKey, row.lengthValue);
        // Every index gets its own value, so a level of 0.1 on the output can only come from index
        // 0.
        for (int k = 0; k < 10; ++k)
            setKey (rig, prefix + "l" + juce::String (k), 0.1f + 0.05f * (float) k);   // step values, cells

        startClean (rig);
        // The clock's cycle is sixteen steps whatever the sequence length. After 16 * 1500 + 700
        // samples it is 700 samples into its first step again, while the sequence, wrapping at
        // five, is on 16 % 5 = 1. An engine that looked only for a change of clock step would miss
        // the restart.
        capture (rig, row.unit, 16 * 1500 + 700);
        EXPECT_EQ (row.shownStep (rig.modData), 1) << row.unit;

        rig.host.reset();
        // Shorter than one 1500-sample step, so the first step must hold for the whole block.
        rig.run (500);
        EXPECT_EQ (row.shownStep (rig.modData), 0) << row.unit;
        for (int i = 0; i < 500; ++i)
            ASSERT_NEAR (rig.channel (row.unit)[i], 0.1f, 1.0e-6f) << row.unit << " sample " << i;
    }
}

TEST (KwClockedModEngine, PowerOffSilencesEveryChannelAndFreezesTheDisplay)
{
    struct Row
    {
        int unit;
        std::function<float (ModDataHandler&)> shown;
        // NaN can stand for "unchanged" because no display is expected to show it; it equals
        // nothing, itself included, so it has to be tested with isnan.
        float shownWhenOff;   // NaN: what was shown before stays
    };

    const float unchanged = std::numeric_limits<float>::quiet_NaN();
    const Row rows[] {
        { 24, [] (ModDataHandler& m) { return (float) m.stepSeqUnits[0].displayStep.load(); }, unchanged },
        { 28, [] (ModDataHandler& m) { return m.shaperUnits[0].displayOutput.load(); }, unchanged },
        { 32, [] (ModDataHandler& m) { return m.twodLfoUnits[0].displayX.load(); }, unchanged },
        { 48, [] (ModDataHandler& m) { return (float) m.gateSeqUnits[0].displayCell.load(); }, -1.0f },
    };

    for (const auto& row : rows)
    {
        ModRackRig rig;
        rig.setRack ({ row.unit });
        const auto prefix = prefixOf (row.unit);
        setKey (rig, prefix + "j0", 13.0f);   // sequencer steps of 1500 samples
        setKey (rig, prefix + "k0", 0.7f);
        setKey (rig, prefix + "s0", 2.0f);    // a 2-D figure
        // 2048 samples pass the first 1500-sample step, so the sequencers show something other
        // than 0 and a display cleared to 0 could not be taken for a frozen one.
        rig.runBlocks (4, 512);
        const float shown = row.shown (rig.modData);
        EXPECT_NE (shown, 0.0f) << row.unit;

        setKey (rig, prefix + "a0", 0.0f);
        for (int block = 0; block < 3; ++block)
        {
            // The outputs must be exactly 0 from the first sample after power goes off: no fade is
            // allowed for.
            rig.run (512);
            for (int c = 0; c < ModChannelLayout::numChannelsOf (row.unit); ++c)
                for (int i = 0; i < 512; ++i)
                    ASSERT_EQ (rig.channel (ModChannelLayout::firstChannelOf (row.unit) + c)[i], 0.0f) << row.unit;
        }

        EXPECT_EQ (row.shown (rig.modData), std::isnan (row.shownWhenOff) ? shown : row.shownWhenOff) << row.unit;
    }
}

TEST (KwClockedModEngine, ControlSequencerLaneGatesEveryOutput)
{
    // Each kind twice with the same settings; the first of each pair on lane 3.
    ModRackRig rig;
    // The second unit of each pair has no lane set and serves as the reference for what the first
    // would play ungated.
    const std::pair<int, int> pairs[] { { 24, 25 }, { 28, 29 }, { 32, 33 }, { 48, 49 } };
    rig.setRack ({ 24, 25, 28, 29, 32, 33, 48, 49 });
    for (auto [gated, free] : pairs)
    {
        for (int unit : { gated, free })
        {
            const auto prefix = prefixOf (unit);
            setKey (rig, prefix + "k0", 0.2f);
            setKey (rig, prefix + "h0", 0.0f);
            for (int k = 0; k < 10; ++k)
                setKey (rig, prefix + "l" + juce::String (k), 0.6f);   // step values, cells
        }
        // Lanes are numbered from 1 in the setting, with 0 for none, so 3 here is entry 2 of the
        // lane states below.
        setKey (rig, prefixOf (gated) + "00", 3.0f);
    }

    // The 2-D LFOs draw a circle, the shapers play a flat curve.
    for (auto prefix : { "M_G0_", "M_G1_" })
        setKey (rig, juce::String (prefix) + "s0", 4.0f);

    for (int instance : { 0, 1 })
    {
        // A point is curvature, value and position. Two points at 0.6 make the curve level, so the
        // shaper's output does not depend on its phase.
        std::vector<CurvePoint> flat { { 0.0f, 0.6f, 0.0f }, { 0.0f, 0.6f, 0.5f } };
        rig.modData.shaperUnits[(size_t) instance].setPoints (flat);
    }

    rig.gateData.ctrlSeqPower = true;
    GateCtrlSeqData::LaneStates closed {};
    for (auto& lane : closed)
        lane = { -1, false };
    rig.gateData.setLaneStates (closed);
    rig.runBlocks (3, 512);

    auto channelsOf = [] (int unit)
    {
        std::vector<int> channels;
        for (int k = 0; k < ModChannelLayout::numChannelsOf (unit); ++k)
            channels.push_back (ModChannelLayout::firstChannelOf (unit) + k);
        return channels;
    };

    for (auto [gated, free] : pairs)
    {
        const auto freeChannels = channelsOf (free);
        float level = 0.0f;
        for (int c : channelsOf (gated))
            for (int i = 0; i < 512; ++i)
                ASSERT_EQ (rig.channel (c)[i], 0.0f) << gated << " channel " << c;
        // Shows that the silence above comes from the lane and not from the settings. The largest
        // channel counts, since one output of a unit may be near zero at this sample.
        for (int c : freeChannels)
            level = juce::jmax (level, std::abs (rig.channel (c)[511]));
        EXPECT_GT (level, 0.01f) << free;
    }

    // The lane opens at sample 50: from there the gated twin fades in over 10 ms.
    auto open = closed;
    open[2] = { 50, true };
    rig.gateData.setLaneStates (open);
    rig.run (512);

    for (auto [gated, free] : pairs)
    {
        const auto gatedChannels = channelsOf (gated);
        const auto freeChannels = channelsOf (free);
        for (size_t k = 0; k < gatedChannels.size(); ++k)
        {
            const float* g = rig.channel (gatedChannels[k]);
            const float* f = rig.channel (freeChannels[k]);
            EXPECT_EQ (g[49], 0.0f) << gated;
            // 10 ms are 480 samples and the first open sample already has one step of the fade:
            // sample 50 is at 1/480, sample 289 at 240/480 and sample 529 at full level.
            EXPECT_NEAR (g[50], f[50] / 480.0f, 1.0e-6f) << gated;
            EXPECT_NEAR (g[289], f[289] * 240.0f / 480.0f, 1.0e-5f) << gated;
            // The circle of the 2-D LFO keeps moving, so its twins agree here only if the gated
            // one went on running while its lane was closed.
            for (int i = 50 + 479; i < 512; ++i)
                ASSERT_NEAR (g[i], f[i], 1.0e-6f) << gated << " sample " << i;
        }
    }
}

TEST (KwClockedModEngine, ExtremeSettingsStayFiniteAndAllocateNothing)
{
    for (double sampleRate : { 44100.0, 48000.0 })
    {
        for (int blockSize : { 512, 37, 1 })
        {
            ModRackRig rig (sampleRate, 512);
            rig.setRack ({ 1, 24, 25, 28, 29, 32, 33, 48, 49 });

            // LFO 1: a fast square from -0.5 to 0.5, the modulation source of every slot.
            rig.set ("M_A1_g0", 5.0f);
            rig.set ("M_A1_c0", 1.0f);
            rig.set ("M_A1_k0", 1.0f);

            // Feeds both slots of a parameter from LFO 1, with opposite amounts: digits 1 and 3
            // choose the source, 2 and 4 set the amount.
            auto slots = [&rig] (const juce::String& key, float amount)
            {
                setKey (rig, key + "1", 2.0f);
                setKey (rig, key + "2", amount);
                setKey (rig, key + "3", 2.0f);
                setKey (rig, key + "4", -amount);
            };

            // Step sequencers: every step tied, values, shapes, range and gate out of bounds.
            auto& step = rig.modData.stepSeqUnits[0];
            step.firstStep = -100;
            step.lastStep = 100;
            for (int k = 0; k < 16; ++k)
            {
                step.stepValues[(size_t) k] = k % 2 == 0 ? 5.0f : -5.0f;
                // Shapes 0 to 6 exist; 99 lies outside them.
                step.stepShapes[(size_t) k] = k % 3 == 0 ? 99 : k % 7;
            }
            for (auto& flag : step.connect)
                flag = true;
            setKey (rig, "M_E0_h0", 0.0f);
            setKey (rig, "M_E0_k0", 1.0f);
            slots ("M_E0_k", 1.0f);
            setKey (rig, "M_E0_f0", -5.0f);
            setKey (rig, "M_E0_n0", 9.0f);
            setKey (rig, "M_E0_p0", 1.0f);
            slots ("M_E0_p", 1.0f);
            setKey (rig, "M_E0_g0", 5.0f);
            slots ("M_E0_g", -1.0f);
            setKey (rig, "M_E0_c0", 1.0f);
            setKey (rig, "M_E1_j0", -50.0f);
            setKey (rig, "M_E1_i0", -3.0f);
            setKey (rig, "M_E1_f0", 9.0f);
            setKey (rig, "M_E1_n0", -9.0f);
            slots ("M_E1_k", -1.0f);

            // Shapers: a crowded curve with edges and full curvatures; a single point.
            std::vector<CurvePoint> crowded;
            // Two points share each position, which makes vertical edges: points 2 and 3 both sit
            // at 1/150, with values 0.5 and 0.75. Curvature alternates between its two extremes.
            for (int k = 0; k < 300; ++k)
                crowded.push_back ({ k % 2 == 0 ? 1.0f : -1.0f, (float) (k % 5) * 0.25f, (float) (k / 2) / 150.0f });
            rig.modData.shaperUnits[0].setPoints (crowded);
            std::vector<CurvePoint> single { { 1.0f, 0.5f, 0.5f } };
            rig.modData.shaperUnits[1].setPoints (single);
            setKey (rig, "M_F0_k0", 1.0f);
            slots ("M_F0_k", 1.0f);
            setKey (rig, "M_F0_f0", 1.0f);
            slots ("M_F0_f", -1.0f);
            setKey (rig, "M_F0_c0", 1.0f);
            setKey (rig, "M_F1_h0", 1.0f);
            setKey (rig, "M_F1_j0", 99.0f);
            slots ("M_F1_k", 1.0f);

            // 2-D LFOs: a figure outside 0..5, size and shape out of range, modulated.
            setKey (rig, "M_G0_s0", 9.0f);
            setKey (rig, "M_G0_m0", 5.0f);
            setKey (rig, "M_G0_l0", -3.0f);
            setKey (rig, "M_G1_s0", 5.0f);
            setKey (rig, "M_G1_k0", 1.0f);
            slots ("M_G1_k", 1.0f);
            slots ("M_G1_l", 1.0f);
            slots ("M_G1_m", -1.0f);

            // Gate sequencers: order, length and cells out of range.
            setKey (rig, "M_I0_d0", -7.0f);
            setKey (rig, "M_I0_c0", 0.0f);
            setKey (rig, "M_I0_l3", 5.0f);
            setKey (rig, "M_I1_d0", 99.0f);
            setKey (rig, "M_I1_c0", 99.0f);
            setKey (rig, "M_I1_e0", 1.0f);
            setKey (rig, "M_I1_h0", 0.0f);
            setKey (rig, "M_I1_k0", 1.0f);
            slots ("M_I1_k", 1.0f);
            setKey (rig, "M_I1_m5", -5.0f);

            // The host plays far into a song at a huge tempo.
            rig.play (1.0e7, 999.0f);
            rig.run (blockSize);

            // Counting starts after one block has run with these settings, so work done once in
            // the first block is not counted.
            AllocationCounter allocations;
            // Just over 20000 samples at every block size, about 0.4 s: 40 blocks of 512, 541 of
            // 37 or 20001 of 1.
            for (int block = 0; block < 20000 / blockSize + 1; ++block)
            {
                rig.run (blockSize);

                // One range serves both polarities: bipolar outputs reach down to -0.5 and
                // unipolar ones up to 1.
                for (int c = 24; c < 52; ++c)
                    for (int i = 0; i < blockSize; ++i)
                        ASSERT_TRUE (std::isfinite (rig.channel (c)[i]) && rig.channel (c)[i] >= -0.5f
                                     && rig.channel (c)[i] <= 1.0f)
                            << sampleRate << " Hz, blocks of " << blockSize << ", channel " << c << " sample " << i;
            }

            EXPECT_EQ (allocations.count(), 0u) << sampleRate << " Hz, blocks of " << blockSize;
        }
    }
}
