#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;

/** An LFO (ramp shape, level 0.7) with the given polarity and smoothing control, run for two
    blocks, switched to `bipolar`, started again from phase 0 and run for one more: the last
    block's channel. */
std::vector<float> afterSwitch (bool bipolarBefore, bool bipolar, float smoothing)
{
    ModRackRig rig;
    rig.setRack ({ 0 });
    rig.set ("M_A0_g0", 2.0f);
    rig.set ("M_A0_k0", 0.6f);
    rig.set ("M_A0_o0", 0.7f);
    rig.set ("M_A0_n0", smoothing);
    rig.set ("M_A0_c0", bipolarBefore ? 1.0f : 0.0f);
    rig.runBlocks (2, 512);
    rig.set ("M_A0_c0", bipolar ? 1.0f : 0.0f);
    rig.host.reset();
    return capture (rig, 0, 512, 64);
}
} // namespace

TEST (ClockedLevelFinish, APolaritySwitchedBetweenBlocksFinishesTheNextAsAFreshRack)
{
    // The shift and range a settled level finishes with are kept from piece to piece; after
    // the polarity moves, every sample is the one a unit set that way from the start gives,
    // with the smoother off (the signal's pass finishes) and on (the smoother's pass does).
    for (float smoothing : { 0.0f, 0.3f })
    {
        for (bool bipolar : { false, true })
        {
            const auto switched = afterSwitch (! bipolar, bipolar, smoothing);
            const auto fresh = afterSwitch (bipolar, bipolar, smoothing);
            ASSERT_EQ (switched.size(), fresh.size());

            size_t differing = 0;
            for (size_t i = 0; i < fresh.size(); ++i)
                differing += switched[i] != fresh[i] ? 1u : 0u;

            EXPECT_EQ (differing, 0u) << "bipolar " << bipolar << ", smoothing " << smoothing;
        }
    }
}
