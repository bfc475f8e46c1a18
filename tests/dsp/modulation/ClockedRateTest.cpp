#include "dsp/modulation/ModChannelLayout.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;

struct Setting
{
    double sampleRate;
    bool sync;
    float syncedRate;  // index of the note value
    float freeRate;
    float modAmount;   // slot 1 of the rate, from LFO 1 at its top
};

void apply (ModRackRig& rig, int unit, const Setting& setting)
{
    const auto prefix = prefixOf (unit);
    setKey (rig, prefix + "h0", setting.sync ? 1.0f : 0.0f);
    setKey (rig, prefix + "j0", setting.syncedRate);
    setKey (rig, prefix + "k0", setting.freeRate);
    setKey (rig, prefix + "k1", 2.0f);
    setKey (rig, prefix + "k2", setting.modAmount);
    rig.runBlocks (3, 512);
}

float targetIncrement (const ModRackRig& rig, int unit)
{
    const auto* engine = dynamic_cast<const KwClockedModEngine*> (rig.host.findEngine (unit));
    return engine != nullptr ? engine->getPhaseRamp().rateRamp.getTargetValue() : -1.0f;
}

/** The increment of a rack that was only ever prepared and set this way. */
float freshIncrement (int unit, const Setting& setting)
{
    ModRackRig rig (setting.sampleRate);
    rig.setRack ({ 1, unit });
    rig.set ("M_A1_m0", 1.0f);
    apply (rig, unit, setting);
    return targetIncrement (rig, unit);
}
} // namespace

TEST (ClockedRate, FollowsEachNewSampleRateSettingAndModulationAsAFreshRackWould)
{
    // One rack goes through these in turn; after each, the clock's phase increment is the one
    // a rack prepared and set just so has. A rate kept from an earlier block would stay at
    // the old sample rate, the old setting, the other mode or the modulated rate.
    const Setting steps[] {
        { 48000.0, false, 9, 0.4f, 0.0f },
        { 96000.0, false, 9, 0.4f, 0.0f },
        { 44100.0, false, 9, 0.4f, 0.0f },
        { 44100.0, false, 9, 0.7f, 0.0f },
        { 44100.0, false, 9, 0.7f, 0.5f },
        { 44100.0, false, 9, 0.7f, 0.0f },
        { 44100.0, true, 9, 0.7f, 0.0f },
        { 96000.0, true, 9, 0.7f, 0.0f },
        { 96000.0, true, 11, 0.7f, 0.0f },
        { 96000.0, true, 11, 0.7f, 0.5f },
        { 96000.0, true, 11, 0.7f, 0.0f },
        { 48000.0, false, 11, 0.7f, 0.0f },
    };

    for (int unit : { 24, 28, 32, 48 })
    {
        ModRackRig rig;
        rig.setRack ({ 1, unit });
        rig.set ("M_A1_m0", 1.0f);

        for (const auto& step : steps)
        {
            if (step.sampleRate != rig.sampleRate)
                rig.prepare (step.sampleRate, 512);

            apply (rig, unit, step);
            const float expected = freshIncrement (unit, step);
            EXPECT_GT (expected, 0.0f);
            EXPECT_EQ (targetIncrement (rig, unit), expected)
                << "unit " << unit << " at " << step.sampleRate << " Hz, sync " << step.sync << ", index "
                << step.syncedRate << ", rate " << step.freeRate << ", amount " << step.modAmount;
        }
    }
}
