#include "tests/dsp/modulation/KwRndEngineRig.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
constexpr int randomChannel = KwRndEngineRig::randomChannel;

/** A slot on a parameter: source row (channel + 1) and amount. */
void setSlot (ModulatedParam& param, int row, float amount)
{
    param.source1 = row;
    param.amount1 = amount;
    param.active = true;
}
} // namespace

// A unit without slots takes its smoothing and level again only when their settings change.
// Each way they can change between two blocks takes effect in the next block, bit for bit as
// in a unit that takes them every block (a slot of amount 0 on an empty channel sends it the
// long way): the smoothing set, switched off and on; the level set; slots that move the level
// for a while and go (the settings then as they were before); the rack prepared again.
TEST (KwRndEngineSettings, AChangedSettingTakesEffectInTheNextBlock)
{
    struct Step
    {
        int turn;
        const char* what;
    };

    // Each after the first draws (about one every 35 blocks at the fastest rate).
    const Step steps[] { { 60, "smoothing set" }, { 100, "smoothing off" }, { 140, "smoothing on" },
                         { 180, "level set" },    { 220, "slots on" },      { 260, "slots off" },
                         { 300, "prepared again" } };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (bool linear : { true, false })
            for (bool bipolar : { false, true })
            {
                KwRndEngineRig taking (rate), longWay (rate);

                for (auto* rig : { &taking, &longWay })
                {
                    rig->setRandom ("c0", bipolar ? 1.0f : 0.0f);
                    rig->setRandom ("d0", linear ? 1.0f : 0.0f);
                    rig->setRandom ("k0", 1.0f); // the fastest rate, for many draws and glides
                    rig->setRandom ("l0", 0.3f);
                    rig->setRandom ("m0", 0.8f);
                }

                setSlot (longWay.record().smoothing, 50, 0.0f);
                const char* what = "start";

                for (int turn = 0; turn < 340; ++turn)
                {
                    for (const auto& step : steps)
                    {
                        if (turn != step.turn)
                            continue;

                        what = step.what;
                        for (auto* rig : { &taking, &longWay })
                        {
                            auto& record = rig->record();
                            switch (step.turn)
                            {
                                case 60: record.smoothing.base = 0.5f; break;
                                case 100: record.smoothing.base = 0.0f; break;
                                case 140: record.smoothing.base = 0.4f; break;
                                case 180: record.level.base = 0.6f; break;
                                // The level follows the unit's own channel for a while.
                                case 220: setSlot (record.level, randomChannel + 1, 0.5f); break;
                                case 260:
                                    record.level.active = false;
                                    record.level.source1 = 0;
                                    break;
                                case 300: rig->prepare (rate, 512); break;
                                default: break;
                            }
                        }
                    }

                    const int n = turn % 7 == 3 ? 37 : 64;
                    taking.run (n);
                    longWay.run (n);
                    ASSERT_EQ (std::memcmp (taking.channel (randomChannel), longWay.channel (randomChannel),
                                            sizeof (float) * static_cast<size_t> (n)), 0)
                        << rate << " Hz, linear " << linear << ", bipolar " << bipolar << ", after " << what
                        << ", block " << turn;
                }
            }
}
