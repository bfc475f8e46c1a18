#include "dsp/effects/FxRackMixer.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
constexpr int blockSize = 256;
constexpr int rampSamples = 2400; // 0.05 s at 48 kHz

/** A mixer whose "units" negate the block, so wet and dry are told apart by sign; the input
    is sample t = t + 1 on both channels. */
struct MixerRig
{
    explicit MixerRig (int latency)
    {
        mixer.prepare ({ 48000.0, (juce::uint32) blockSize, 2 }, 64);
        mixer.setLatency (latency);
    }

    /** One block; returns the allocations it made. */
    size_t run (bool power)
    {
        AllocationCounter allocations;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (c, i, static_cast<float> (t + i + 1));

        juce::dsp::AudioBlock<float> view (block);
        mixer.setPower (power);
        mixer.pushDrySamples (view);
        view.negate();
        mixer.mixWetSamples (view);
        t += blockSize;
        return allocations.count();
    }

    float in (int i) const { return i + t - blockSize < 0 ? 0.0f : static_cast<float> (i + t - blockSize + 1); }
    float out (int channel, int i) const { return block.getSample (channel, i); }

    FxRackMixer mixer;
    juce::AudioBuffer<float> block { 2, blockSize };
    int t = 0;
};
} // namespace

TEST (FxRackMixer, SteadyPathsAreExactAndTheRampAlignsTheDelayedDryPath)
{
    constexpr int latency = 3;
    MixerRig rig (latency);

    // Steadily on: the wet block untouched.
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ (rig.run (true), 0u);
    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (rig.out (1, i), -rig.in (i)) << i;

    // Off: the gains cross linearly over 0.05 s; the dry part is the input `latency` earlier,
    // also at the block's start (remembered while the rack was on).
    EXPECT_EQ (rig.run (false), 0u);
    for (int i : { 0, 1, 2, 3, 100, 255 })
    {
        const float wet = 1.0f - static_cast<float> (i + 1) / rampSamples;
        EXPECT_NEAR (rig.out (0, i), -rig.in (i) * wet + rig.in (i - latency) * (1.0f - wet), 1.0e-3f * rig.in (i)) << i;
    }

    // Past the ramp: exactly the delayed input.
    for (int b = 0; b <= rampSamples / blockSize; ++b)
        EXPECT_EQ (rig.run (false), 0u);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (rig.out (c, i), rig.in (i - latency)) << i;

    // A reset jumps to the target and forgets the past.
    rig.mixer.reset();
    rig.run (false);
    EXPECT_EQ (rig.out (0, 0), 0.0f);
    EXPECT_EQ (rig.out (0, latency), rig.in (0));

    rig.run (true);
    EXPECT_GT (rig.out (0, 0), 0.0f); // ramping back: still mostly dry
    rig.mixer.reset();
    rig.run (true);
    EXPECT_EQ (rig.out (0, 0), -rig.in (0));
}
