#include "tests/dsp/modulation/KwRndEngineRig.h"

#include <cstring>
#include <gtest/gtest.h>

namespace
{
constexpr int randomChannel = KwRndEngineRig::randomChannel;
} // namespace

// A unit whose smoothing and level have no slot takes them before it writes its values, and
// at a settled level an unsmoothed one levels them as it writes them (a bipolar glide shifts
// them as it writes them instead), a smoothed one as the smoother writes them. A slot of amount 0 leaves the level as it is but sends the
// unit the long way (values, then smoothing, then level): both must give the same bits, on
// every kind of unit, with the level standing and moving, over blocks of odd lengths.
TEST (KwRndEngineLevelPass, TheFusedPassesGiveTheSameBitsAsTheLongWay)
{
    const int blockSizes[] { 512, 1, 37, 64, 300, 5 };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (bool linear : { false, true })
            for (bool bipolar : { false, true })
                for (float smoothing : { 0.0f, 0.3f })
                {
                    KwRndEngineRig fused (rate), longWay (rate);

                    for (auto* rig : { &fused, &longWay })
                    {
                        rig->setRandom ("c0", bipolar ? 1.0f : 0.0f);
                        rig->setRandom ("d0", linear ? 1.0f : 0.0f);
                        rig->setRandom ("k0", 0.9f); // fast enough for several draws and glides
                        rig->setRandom ("l0", smoothing);
                        rig->setRandom ("m0", 0.8f);
                    }

                    // An empty channel as the source, at amount 0.
                    auto& level = longWay.record().level;
                    level.source1 = 50;
                    level.amount1 = 0.0f;
                    level.active = true;

                    for (int turn = 0; turn < 240; ++turn)
                    {
                        // Now and then the level moves, and glides for a while.
                        if (turn % 80 == 40)
                            for (auto* rig : { &fused, &longWay })
                                rig->record().level.base = 0.8f - 0.1f * static_cast<float> (turn / 80 + 1);

                        const int n = blockSizes[static_cast<size_t> (turn) % std::size (blockSizes)];
                        fused.run (n);
                        longWay.run (n);
                        ASSERT_EQ (std::memcmp (fused.channel (randomChannel), longWay.channel (randomChannel),
                                                sizeof (float) * static_cast<size_t> (n)), 0)
                            << rate << " Hz, linear " << linear << ", bipolar " << bipolar << ", smoothing "
                            << smoothing << ", block " << turn;
                    }
                }
}
