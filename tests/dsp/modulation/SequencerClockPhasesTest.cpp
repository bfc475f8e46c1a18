#include "dsp/common/PhaseRamp.h"
#include "dsp/modulation/SwingWarp.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"

#include <gtest/gtest.h>
#include <vector>

using namespace ClockedEngineRig;

// The sequencers' clock works out the phases of a steady rate from their closed form and has
// its ramp write them only while the rate glides. With the free rate moved every 300 samples
// (each move glides over 5 ms), blocks glide, end their glide or run steady. Whatever the
// block length, each sample of a gate sequencer (cell c holding c / 15, visited in order)
// holds the cell of the step that the warped phase of that sample is in, the phases being
// those a copy of the clock's ramp writes for the block.
TEST (SequencerClockPhases, EachSampleHoldsTheStepOfItsPhaseWhileTheRateGlides)
{
    constexpr int unit = 48;
    constexpr int total = 48000, rateMove = 300;

    for (const float shuffle : { 0.0f, 0.6f })
        for (const int blockSize : { 64, 37, 1 })
        {
            ModRackRig rig;
            rig.setRack ({ unit });
            setKey (rig, "M_I0_h0", 0.0f);
            setKey (rig, "M_I0_k0", 1.0f);
            setKey (rig, "M_I0_n0", shuffle);
            for (int c = 0; c < 16; ++c)
                setKey (rig, "M_I0_" + juce::String (c < 10 ? "l" : "m") + juce::String (c % 10), (float) c / 15.0f);

            startClean (rig);
            rig.run (1);   // the free clock's first block, which may place it on the host's position
            SwingWarp warp;
            warp.setSwing (shuffle);
            const auto* engine = dynamic_cast<const KwClockedModEngine*> (rig.host.findEngine (unit));
            ASSERT_NE (engine, nullptr);
            const auto& clock = engine->getPhaseRamp();
            std::vector<float> phases ((size_t) blockSize);
            float* phaseChannel = phases.data();
            const juce::dsp::AudioBlock<float> phaseBlock (&phaseChannel, 1, phases.size());
            int glidingBlocks = 0, steadyBlocks = 0, stepChanges = 0, lastStep = -1;

            for (int done = 0; done < total; done += blockSize)
            {
                // Rates of 27 and 64 steps a second: a step (halved at most by the shuffle)
                // is longer than a block, so at most one change falls in it.
                if (done % rateMove < blockSize)
                    setKey (rig, "M_I0_k0", (done / rateMove) % 2 == 0 ? 0.85f : 1.0f);

                PhaseRamp copy = clock;
                const auto out = capture (rig, unit, blockSize, blockSize);

                // The block's rate target was set as it began; the copy heads for it as well.
                copy.rateRamp.setTargetValue (clock.rateRamp.getTargetValue());
                (copy.rateRamp.isSmoothing() ? glidingBlocks : steadyBlocks) += 1;
                copy.process (phaseBlock, blockSize);
                ASSERT_EQ (copy.phase, clock.phase) << "the copy of the ramp went astray at sample " << done;

                for (int i = 0; i < blockSize; ++i)
                {
                    const int step = juce::jlimit (0, 15, (int) (warp.processSample (phases[(size_t) i]) * 16.0f));
                    ASSERT_EQ (out[(size_t) i], (float) step / 15.0f)
                        << "shuffle " << shuffle << ", blocks of " << blockSize << ", sample " << done + i;
                    stepChanges += step != lastStep ? 1 : 0;
                    lastStep = step;
                }
            }

            // Both kinds of block ran, and the clock went round more than once.
            EXPECT_GT (glidingBlocks, 0);
            EXPECT_GT (steadyBlocks, 0);
            EXPECT_GT (stepChanges, 40);
        }
}
