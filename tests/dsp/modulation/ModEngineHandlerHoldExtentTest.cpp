#include "tests/dsp/modulation/ModRackRig.h"

#include <gtest/gtest.h>

TEST (KwCorvel_ModEngineHandler, AChannelItsUnitLeftHoldsItsValueOverTheSamplesOfALongerBlock)
{
    ModRackRig rig;
    rig.setRack ({ 0, 4 });
    rig.set ("M_A4_k0", 1.0f);    // fast, so its value changes within a block
    rig.runBlocks (4, 64);

    // The unit leaves: the next piece holds its channel at the last one's final sample, and
    // from then on the channel stands still over the 64 samples the blocks have reached.
    const float held = rig.channel (4)[63];
    ASSERT_NE (held, rig.channel (4)[0]);
    rig.setRack ({ 0 });
    rig.run (64);

    // A longer block carries it on over the samples no block had reached yet.
    rig.run (300);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ (rig.channel (4)[i], held) << i;

    // And a unit that joins again writes its channel as before.
    rig.setRack ({ 0, 4 });
    rig.run (300);
    EXPECT_NE (rig.channel (4)[0], rig.channel (4)[299]);
}
