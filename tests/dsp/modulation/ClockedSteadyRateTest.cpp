#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;

// One unit of each clocked kind: LFO, random, step sequencer, shaper, 2-D LFO, gate sequencer.
constexpr int clockedUnits[] { 0, 8, 24, 28, 32, 48 };

struct Clock
{
    int clockType;
    float tempo;
};

void apply (ModRackRig& rig, int unit, const Clock& clock)
{
    setKey (rig, prefixOf (unit) + "i0", static_cast<float> (clock.clockType));
    rig.gateData.hostTempo = clock.tempo;
    rig.runBlocks (3, 512);
}

void startSynced (ModRackRig& rig, int unit)
{
    rig.setRack ({ unit });
    setKey (rig, prefixOf (unit) + "h0", 1.0f);
    setKey (rig, prefixOf (unit) + "j0", 9.0f);
}

/** A synced unit at rate index 9 (or the one given), playing from the start at 120 BPM for
    three blocks. */
void startPlaying (ModRackRig& rig, int unit, float syncedRate = 9.0f)
{
    startSynced (rig, unit);
    setKey (rig, prefixOf (unit) + "j0", syncedRate);
    rig.play (0.0, 120.0f);
    rig.runBlocks (3, 512);
}

const PhaseRamp& rampOf (const ModRackRig& rig, int unit)
{
    return dynamic_cast<const KwClockedModEngine&> (*rig.host.findEngine (unit)).getPhaseRamp();
}
} // namespace

TEST (ClockedSteadyRate, TakesEachNewClockTypeAndTempoAsAFreshRackWould)
{
    // A synced clock goes through these in turn; after each its increment and samples per
    // beat are those of a rack set just so. A steady rate kept past a change of the clock
    // type or of the host's tempo would keep the old ones.
    const Clock steps[] { { 0, 120.0f }, { 1, 120.0f }, { 2, 120.0f }, { 2, 97.5f },
                          { 0, 97.5f }, { 0, 120.0f }, { 1, 180.0f } };

    for (int unit : clockedUnits)
    {
        ModRackRig rig;
        startSynced (rig, unit);

        for (const auto& step : steps)
        {
            apply (rig, unit, step);

            ModRackRig fresh;
            startSynced (fresh, unit);
            apply (fresh, unit, step);

            EXPECT_EQ (rampOf (rig, unit).rateRamp.getTargetValue(), rampOf (fresh, unit).rateRamp.getTargetValue())
                << "unit " << unit << ", clock " << step.clockType << ", tempo " << step.tempo;
            EXPECT_EQ (rampOf (rig, unit).samplesPerBeat, rampOf (fresh, unit).samplesPerBeat)
                << "unit " << unit << ", clock " << step.clockType << ", tempo " << step.tempo;
        }
    }
}

TEST (ClockedHostAlignment, TakesTheNewRateOnceItsGlideIsOver)
{
    // The rate moves to another note value and glides there over 5 ms; after that the phase
    // set from a host position is the one a rack set to the new rate from the start sets. A
    // steady rate that kept the increment from before the glide would misplace it.
    for (int unit : clockedUnits)
    {
        ModRackRig rig;
        startPlaying (rig, unit);
        setKey (rig, prefixOf (unit) + "j0", 11.0f);
        rig.runBlocks (4, 512);

        ModRackRig fresh;
        startPlaying (fresh, unit, 11.0f);

        ASSERT_FALSE (rampOf (rig, unit).rateRamp.isSmoothing()) << "unit " << unit;
        rig.host.findEngine (unit)->syncPhase (37.3f);
        fresh.host.findEngine (unit)->syncPhase (37.3f);
        EXPECT_EQ (rampOf (rig, unit).phase, rampOf (fresh, unit).phase) << "unit " << unit;
        EXPECT_GT (rampOf (rig, unit).phase, 0.0) << "unit " << unit;
    }
}

TEST (ClockedHostAlignment, LeavesAFractionOfACycleAtAnyHostPosition)
{
    // Far into a long session the cycles since the start pass what an int holds; the phase
    // set from the host position is still a fraction of a cycle.
    for (int unit : clockedUnits)
    {
        ModRackRig rig;
        startPlaying (rig, unit);
        auto& engine = *rig.host.findEngine (unit);

        for (double position : { 5.0, 3.0e8, 1.0e9, 3.0e10, 1.0e15, 1.0e30 })
        {
            engine.syncPhase (static_cast<float> (position));
            const double phase = rampOf (rig, unit).phase;
            EXPECT_GE (phase, 0.0) << "unit " << unit << " at " << position;
            EXPECT_LT (phase, 1.0) << "unit " << unit << " at " << position;
        }
    }
}
