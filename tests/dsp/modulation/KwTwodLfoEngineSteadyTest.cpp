// The 2-D LFO engine at a steady rate, whose figures turn by sines and cosines it keeps for
// the rate's increment: they follow a rate that moved.

#include "dsp/modulation/KwTwodLfoEngine.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <gtest/gtest.h>

using namespace ClockedEngineRig;

TEST (KwTwodLfoEngineSteady, AFigureFollowsARateThatMoved)
{
    // Figure 4 without shape is the circle of radius half at the phase: free at about 10 Hz,
    // then at 20, and then slower again, each after its 5 ms glide has settled, in the rack's
    // pieces of 64 and in blocks of 500.
    for (int blockSize : { 64, 500 })
    {
        ModRackRig rig;
        rig.setRack ({ 32 });
        setKey (rig, "M_G0_s0", 4.0f);
        setKey (rig, "M_G0_k0", 0.8757f);
        rig.gateData.hostPosition = -1.0;
        startClean (rig);
        rig.runBlocks (4, 512);

        for (float rate : { 1.0f, 0.5f, 0.2f })
        {
            SCOPED_TRACE ("block " + std::to_string (blockSize) + ", rate " + std::to_string (rate));
            setKey (rig, "M_G0_k0", rate);
            rig.runBlocks (2, 512);

            const auto trace = tracePhases (rig, 32, { 32, 33 }, 3000, blockSize);
            for (size_t i = 0; i < trace.phase.size(); ++i)
            {
                const double angle = juce::MathConstants<double>::twoPi * trace.phase[i];
                ASSERT_NEAR (trace.channels[0][i], 0.5 * std::cos (angle), 2.0e-4) << i;
                ASSERT_NEAR (trace.channels[1][i], 0.5 * std::sin (angle), 2.0e-4) << i;
            }
        }
    }
}
