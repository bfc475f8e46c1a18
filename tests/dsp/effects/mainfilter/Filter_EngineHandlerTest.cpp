#include "dsp/effects/mainfilter/Filter_EngineHandler.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
constexpr int switchSamples = 384; // floor (48000 x 0.008)
constexpr int mixerRampSamples = 2400; // the framework mixer's 0.05 s

struct UnitRig : EngineRig
{
    explicit UnitRig (int blockSize = 512)
        : EngineRig (48000.0, blockSize), unit (&filterData, &modData, &fxData, &gateData)
    {
        filterData.mix.base = 1.0f; // the host parameter's default
        connect (unit);
    }

    void run (double frequency, int blocks = 1) { runSine (unit, frequency, blocks); }

    float in (int i) const { return i >= 0 ? input.getSample (0, i) : 0.0f; }
    float out (int i) const { return output.getSample (0, i); }
    int latency() const { return unit.getLatencySamples(); }

    void setLane (int eventOffset, bool gate)
    {
        gateData.ctrlSeqPower = true;
        fxData.mainFilterLane = 3;
        gateData.laneStates[2] = { eventOffset, gate };
    }

    Filter_EngineHandler unit;
};
} // namespace

TEST (Filter_EngineHandler, FirstBlockChoosesTheEngineAndTheDryPathCarriesThePreparedLatency)
{
    UnitRig rig;
    EXPECT_EQ (rig.unit.getEngine(), nullptr);
    EXPECT_TRUE (rig.unit.isPrepared());

    // Known once prepared, before any block: the oversampled engines' latency.
    const int latency = rig.latency();
    EXPECT_GT (latency, 0);

    // "Filter Mix" 0 leaves the dry path (the wet proportion is 1e-6, -60 dB of filter).
    rig.filterData.mix.base = 0.0f;
    rig.run (1000.0, 10);
    ASSERT_NE (rig.unit.getEngine(), nullptr);
    EXPECT_EQ (rig.unit.getEngineType(), 0);
    EXPECT_EQ (rig.latency(), latency);

    for (int i : { 100, 300, 511 })
        EXPECT_NEAR (rig.out (i), rig.in (i - latency), 2.0e-3f) << i;
}

TEST (Filter_EngineHandler, FilterTypesAreClampedAndSwitchWhileAudioRuns)
{
    UnitRig rig;
    auto& svf = rig.filterData.svf;
    svf.reso.base = 1.0f;
    svf.drive.base = 1.0f;
    rig.run (3000.0, 4);
    const int svfLatency = rig.latency();

    // Every type reports the oversampled engines' latency: the others are delayed to match.
    struct Case { int type; int engineType; };
    const Case cases[] { { 1, 1 }, { 0, 0 }, { 5, 5 }, { 4, 4 }, { 0, 0 },
                         { 9, 5 }, { -3, 0 }, { 2, 2 }, { 3, 3 }, { 1000000, 5 } };

    for (const auto& c : cases)
    {
        rig.filterData.filterType = c.type;
        rig.run (3000.0, 3);
        EXPECT_EQ (rig.unit.getEngineType(), c.engineType) << c.type;
        EXPECT_NE (rig.unit.getEngine(), nullptr) << c.type;
        EXPECT_EQ (rig.latency(), svfLatency) << c.type;
        EXPECT_TRUE (SignalTools::allFinite (rig.output)) << c.type;
        EXPECT_GT (SignalTools::rms (rig.output, 0), 1.0e-3f) << c.type;
    }
}

TEST (Filter_EngineHandler, MixFollowsItsBaseAndModulation)
{
    // Cutoff 0 silences a 10 kHz sine on the filter path: what is left is the dry share.
    struct Case { float base; float busValue; float amount; float decibels; };
    const Case cases[] {
        { 0.0f, 0.0f, 0.0f, 0.0f },     // 1e-6, never quite 0: dry gain sqrt (1 - 1e-6)
        { 0.5f, 0.0f, 0.0f, -3.01f },   // square-root law
        { 1.0f, 0.0f, 0.0f, -200.0f },
        { 0.25f, 1.0f, 1.0f, -200.0f }, // 0.25 + T0 (1) x 1, clamped to 1
        { 0.5f, 1.0f, -1.0f, 0.0f },    // below 1e-6, held there
        { 0.75f, 0.5f, -1.0f, -1.25f }, // 0.75 - 0.5: dry gain sqrt (0.75)
    };

    for (const auto& c : cases)
    {
        UnitRig rig;
        rig.filterData.svf.cutoff.base = 0.0f;
        rig.filterData.mix.base = c.base;
        if (c.amount != 0.0f)
            rig.modulate (rig.filterData.mix, 9, c.busValue, c.amount);

        rig.run (10000.0, 20);
        const float gain = SignalTools::rms (rig.output, 0, 64) / SignalTools::rms (rig.input, 0, 64);
        EXPECT_NEAR (juce::jmax (SignalTools::decibels (gain), -60.0f), juce::jmax (c.decibels, -60.0f), 0.1f)
            << c.base << " " << c.amount;
    }
}

TEST (Filter_EngineHandler, PowerOffFadesThePlainInputInAndPowerOnReturnsAtOnce)
{
    UnitRig rig;
    rig.filterData.svf.cutoff.base = 0.0f; // the filter path carries nothing of 10 kHz
    rig.run (10000.0, 10);

    // Off after blocks that never switched: the filter path is cut at once, the undelayed
    // input fades in over the switching ramp.
    rig.filterData.power = false;
    rig.run (10000.0);
    for (int i : { 0, 100, 200, 383 })
        EXPECT_NEAR (rig.out (i), rig.in (i) * static_cast<float> (i + 1) / switchSamples, 2.0e-3f) << i;
    for (int i : { 384, 450, 511 })
        EXPECT_NEAR (rig.out (i), rig.in (i), 2.0e-3f) << i;

    rig.run (10000.0, 10);
    for (int i : { 0, 255, 511 })
        EXPECT_NEAR (rig.out (i), rig.in (i), 1.0e-5f) << i;

    // On again with the control sequencer off: no switching ramp, only the mixer's own ramp
    // moves the (latency-aligned) dry part out.
    rig.filterData.power = true;
    rig.run (10000.0);
    const int latency = rig.latency();
    for (int i : { latency + 1, 100, 300, 511 })
        EXPECT_NEAR (rig.out (i), rig.in (i - latency) * (1.0f - static_cast<float> (i + 1) / mixerRampSamples), 2.0e-3f) << i;

    rig.run (10000.0, 5);
    EXPECT_LT (SignalTools::rms (rig.output, 0), 1.0e-3f);
}

TEST (Filter_EngineHandler, LaneSwitchesTheUnitFromItsEvent)
{
    UnitRig rig (64);
    rig.run (200.0, 100); // filter open and settled, lanes unused: the ramps still stand at 0

    // Event at sample 100 of a 64-sample block: the ramps start at sample 62.
    rig.setLane (100, true);
    rig.run (200.0);
    const int latency = rig.latency();
    const float level = SignalTools::rms (rig.input, 0);

    // Before sample 62 nothing enters: only the engine's ringing tail of the last block.
    EXPECT_LT (rig.output.getMagnitude (0, 32, 30), 0.01f * level);
    EXPECT_LT (std::abs (rig.out (63)), 0.02f * level); // input x 2/384, not yet through the engine

    // The ramp goes on in the next block (no event there): 1/384 more per sample.
    rig.setLane (-1, true);
    rig.run (200.0);
    const int i = 40;
    EXPECT_NEAR (rig.out (i), rig.in (i - latency) * static_cast<float> (64 + i - latency - 61) / switchSamples, 5.0e-3f);

    rig.run (200.0, 6); // past the ramp's 384 samples
    EXPECT_NEAR (SignalTools::decibels (SignalTools::rms (rig.output, 0) / SignalTools::rms (rig.input, 0)), 0.0f, 0.2f);
}

TEST (Filter_EngineHandler, PowerOffAfterTheLaneSwitchedOnFadesTheFilterOut)
{
    UnitRig rig;
    rig.filterData.svf.cutoff.base = 0.0f;
    rig.run (10000.0, 10);
    rig.setLane (0, true);
    rig.run (10000.0, 3); // wet ramp at 1, dry ramp at 0

    rig.filterData.power = false;
    rig.run (10000.0);
    const int latency = rig.latency();
    for (int i : { 0, 5, 10 })
        EXPECT_LT (std::abs (rig.out (i)), 0.05f) << i;
    for (int i = switchSamples + latency; i < 512; ++i)
        ASSERT_NEAR (rig.out (i), rig.in (i), 2.0e-3f) << i;
}

TEST (Filter_EngineHandler, ControlSequencerOffReturnsTheFilterAtOnce)
{
    UnitRig rig;
    rig.filterData.svf.cutoff.base = 0.0f;
    rig.run (10000.0, 10);
    rig.setLane (0, false); // the lane switches the unit off: the delayed dry copy plays
    rig.run (10000.0, 3);
    const int latency = rig.latency();
    for (int i : { 100, 511 })
        EXPECT_NEAR (rig.out (i), rig.in (i - latency), 2.0e-3f) << i;

    rig.gateData.ctrlSeqPower = false;
    rig.run (10000.0);
    EXPECT_LT (SignalTools::rms (rig.output, 0, latency + 8), 1.0e-3f);
}

TEST (Filter_EngineHandler, ResetKeepsTheSwitchingRampsAndBusReachesTheEngine)
{
    UnitRig rig;
    rig.filterData.svf.cutoff.base = 0.0f;
    rig.modulate (rig.filterData.svf.cutoff, 0, 1.0f, 1.0f); // the bus opens the filter
    rig.run (10000.0, 40);
    EXPECT_GT (SignalTools::rms (rig.output, 0), 0.5f * SignalTools::rms (rig.input, 0));

    rig.unit.reset();
    rig.run (10000.0);
    EXPECT_TRUE (SignalTools::allFinite (rig.output));
}

TEST (Filter_EngineHandler, TypeChangeCrossfadesOverTenMillisecondsAndALaterOneWaitsForIt)
{
    UnitRig rig (64);
    rig.run (1000.0, 10);
    EXPECT_FALSE (rig.unit.isCrossfading());

    // 480 samples at 48 kHz: the fade starts with the block and ends in its eighth.
    rig.filterData.filterType = 4;
    rig.run (1000.0);
    EXPECT_EQ (rig.unit.getEngineType(), 4);
    EXPECT_TRUE (rig.unit.isCrossfading());

    rig.filterData.filterType = 5; // waits for the fade to 4 to end
    rig.run (1000.0, 6);
    EXPECT_EQ (rig.unit.getEngineType(), 4);
    EXPECT_TRUE (rig.unit.isCrossfading());
    rig.run (1000.0);
    EXPECT_FALSE (rig.unit.isCrossfading());

    rig.run (1000.0);
    EXPECT_EQ (rig.unit.getEngineType(), 5);
    EXPECT_TRUE (rig.unit.isCrossfading());

    // A reset ends a fade at once.
    rig.unit.reset();
    EXPECT_FALSE (rig.unit.isCrossfading());
    EXPECT_EQ (rig.unit.getEngineType(), 5);
}
