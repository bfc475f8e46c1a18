#include "dsp/modulation/SwingWarp.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace ClockedEngineRig;

// The sequencers warp by the shuffle only the phases they read. Whatever the block length,
// each sample of a gate sequencer (cell c holding c / 15, visited in order) holds the cell
// of the step that the warped phase of that sample is in.
TEST (SequencerShuffle, EachSampleHoldsTheStepOfItsWarpedPhase)
{
    for (const float shuffle : { 1.0f, -0.5f, 0.3f })
        for (const int blockSize : { 512, 37, 1 })
        {
            ModRackRig rig;
            rig.setRack ({ 48 });
            setKey (rig, "M_I0_h0", 1.0f);
            setKey (rig, "M_I0_j0", 13.0f);   // 1500 samples a step
            setKey (rig, "M_I0_n0", shuffle);
            for (int c = 0; c < 16; ++c)
                setKey (rig, "M_I0_" + juce::String (c < 10 ? "l" : "m") + juce::String (c % 10), (float) c / 15.0f);

            startClean (rig);
            SwingWarp warp;
            warp.setSwing (shuffle);
            const auto* engine = dynamic_cast<const KwClockedModEngine*> (rig.host.findEngine (48));
            ASSERT_NE (engine, nullptr);
            const auto& clock = engine->getPhaseRamp();

            for (int done = 0; done < 3 * 16 * 1500 / 2; done += blockSize)
            {
                // The clock's phases as its ramp counts them in the block: in float from the
                // block's start (the rate does not glide).
                const auto start = (float) (clock.phase - std::floor (clock.phase));
                const float increment = clock.rateRamp.getTargetValue();
                const auto out = capture (rig, 48, blockSize, blockSize);

                for (int i = 0; i < blockSize; ++i)
                {
                    const float p = start + (float) (i + 1) * increment;
                    const float phase = p - (float) (int) p;
                    const int step = juce::jlimit (0, 15, (int) (warp.processSample (phase) * 16.0f));
                    ASSERT_EQ (out[(size_t) i], (float) step / 15.0f)
                        << "shuffle " << shuffle << ", blocks of " << blockSize << ", sample " << done + i;
                }
            }
        }
}
