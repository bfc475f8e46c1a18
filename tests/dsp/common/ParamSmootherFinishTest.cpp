// The smoother's pass that finishes each value as it writes it (a clocked unit's shift, level
// and clip) against the plain pass with the finish run afterwards: the same bits in every
// sample of every block length, and the same state, which carries on unfinished.

#include "tests/dsp/modulation/reference/KernelSignals.h"
#include "dsp/common/ClockedFinish.h"
#include "dsp/common/ParamSmoother.h"

#include <cstring>
#include <gtest/gtest.h>

using namespace KernelSignals;

// Both smoothers get the same settings and input, but only one is handed the finish; the other's
// output is finished by hand in the inner loop, so a difference can come only from the combined
// pass.
TEST (ParamSmootherFinish, GivesThePlainPassFinishedAfterwards)
{
    constexpr int length = 6000;

    for (double rate : { 44100.0, 48000.0, 96000.0 })
        for (bool bipolar : { false, true })
        {
            // Steps over 0..1 shifted past both ends of the range, so both clips are taken.
            auto input = steppedPhases (length, 3);
            // Phases of 0 and 1 become -1 and 2. With the bipolar shift of -0.5 that is -1.5 and
            // 1.5, well outside the -0.5 to 0.5 clip.
            for (size_t i = 0; i < input.size(); ++i)
                input[i] = 3.0f * input[i] - 1.0f;

            for (int block : { 1, 3, 4, 5, 8, 11, 12, 13, 61, 64, 512 })
            {
                SCOPED_TRACE (std::to_string (rate) + " Hz, " + (bipolar ? "bipolar" : "unipolar")
                              + ", blocks of " + std::to_string (block));
                ParamSmoother plain, finishing;
                auto expected = input, actual = input;
                int clippedLow = 0, clippedHigh = 0;

                for (auto* smoother : { &plain, &finishing })
                    smoother->prepare ({ rate, 512, 1 });

                for (int start = 0, count = 0; start < length; start += block, ++count)
                {
                    // The last block is cut to what is left: in blocks of 64, the one starting at
                    // 5952 has 48 samples.
                    const int n = juce::jmin (block, length - start);
                    const float time = count % 3 == 0 ? 0.005f : (count % 3 == 1 ? 0.02f : 0.1f);
                    const float gain = count % 2 == 0 ? 0.99f : 0.35f + 0.1f * static_cast<float> (count % 5);
                    // The unipolar shift is -0.0f because adding it changes no value's bits, while
                    // adding +0.0f would turn -0.0f into +0.0f.
                    const ClockedFinish finish { bipolar ? -0.5f : -0.0f, gain, bipolar ? -0.5f : 0.0f, bipolar ? 0.5f : 1.0f };

                    for (auto* smoother : { &plain, &finishing })
                        smoother->setTime (time);

                    float* plainChannels[] { expected.data() + start };
                    float* finishingChannels[] { actual.data() + start };
                    plain.processBlock (juce::dsp::AudioBlock<float> (plainChannels, 1, static_cast<size_t> (n)), n);
                    finishing.processBlock (juce::dsp::AudioBlock<float> (finishingChannels, 1, static_cast<size_t> (n)), n, finish);

                    for (int i = start; i < start + n; ++i)
                    {
                        // The order matters: shift, then gain, then the upper and lower clip. A
                        // bipolar smoothed value of 1.2 at gain 0.99 gives 0.7 * 0.99 = 0.693,
                        // which is clipped to 0.5.
                        const float y = (bipolar ? expected[(size_t) i] + -0.5f : expected[(size_t) i]) * gain;
                        const float upper = y < finish.hi ? y : finish.hi;
                        expected[(size_t) i] = upper > finish.lo ? upper : finish.lo;
                        clippedLow += expected[(size_t) i] == finish.lo ? 1 : 0;
                        clippedHigh += expected[(size_t) i] == finish.hi ? 1 : 0;
                    }

                    // Equal states show that the finished values are not fed back into the
                    // one-pole.
                    ASSERT_EQ (plain.getState(), finishing.getState()) << "block from " << start;
                }

                // Comparing bytes also tells 0.0f from -0.0f, which a float comparison would take
                // as equal.
                EXPECT_EQ (0, std::memcmp (expected.data(), actual.data(), expected.size() * sizeof (float)));
                // Samples resting on both bounds prove that the comparison covered both clips.
                EXPECT_GT (clippedLow, 0);
                EXPECT_GT (clippedHigh, 0);
            }
        }
}
