// The one-shot phase ramp (the step sequencer's stages) against the sample-by-sample sum it
// replaced: steady rates in closed form, gliding rates as before.

#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "tests/dsp/modulation/reference/OneShotRampReference.h"
#include "dsp/common/PhaseRamp.h"

#include <gtest/gtest.h>

TEST (PhaseRampOneShot, FollowsTheSampleBySampleSum)
{
    const int blockLengths[] { 64, 1, 39, 7, 61, 8, 512, 3 };

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (int glide : { 0, 240 })
        {
            SCOPED_TRACE (std::to_string (rate) + " Hz, rate glide " + std::to_string (glide));
            PhaseRamp fast, reference;
            for (auto* ramp : { &fast, &reference })
            {
                ramp->prepare ({ rate, 512, 1 });
                ramp->oneShot = true;
                ramp->rateRamp.reset (glide);
            }

            juce::Random random (31);
            std::vector<float> expected, actual;

            // Stages from a random place at rates from a stage of minutes to one of a few
            // samples, some restarted before they end, some run on past it; the rate is set
            // a new target now and then, so with a glide it moves within stages.
            for (int stage = 0, block = 0; stage < 120; ++stage)
            {
                const float increment = static_cast<float> (std::pow (10.0, -7.0 + 6.0 * random.nextDouble()) * 48000.0 / rate);
                const double start = random.nextDouble() * 0.9;
                const int stageBlocks = 1 + random.nextInt (40);

                for (auto* ramp : { &fast, &reference })
                {
                    ramp->rateRamp.setTargetValue (increment);
                    if (stage % 3 == 0)
                        ramp->rateRamp.setCurrentAndTargetValue (increment);
                    ramp->phase = start;
                    ramp->finished = false;
                }

                for (int b = 0; b < stageBlocks; ++b, ++block)
                {
                    const int n = blockLengths[static_cast<size_t> (block) % std::size (blockLengths)];
                    const auto at = expected.size();
                    expected.resize (at + static_cast<size_t> (n));
                    actual.resize (at + static_cast<size_t> (n));
                    referenceOneShotRamp (reference, expected.data() + at, n);
                    float* channels[] { actual.data() + at };
                    fast.process (juce::dsp::AudioBlock<float> (channels, 1, static_cast<size_t> (n)), n);

                    ASSERT_EQ (reference.finished, fast.finished) << "stage " << stage << ", block " << b;
                    ASSERT_NEAR (reference.phase, fast.phase, 1.0e-12) << "stage " << stage << ", block " << b;
                }
            }

            EXPECT_LT (KernelSignals::errorDb (expected, actual), -100.0);
            EXPECT_LT (KernelSignals::peakErrorDb (expected, actual), -100.0);
        }
}
