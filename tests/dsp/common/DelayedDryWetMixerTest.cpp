#include "dsp/common/DelayedDryWetMixer.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
constexpr int blockSize = 256;
constexpr int rampSamples = 2400; // 0.05 s at 48 kHz

/** A mixer whose wet path negates the block, so wet and dry are told apart by sign; the
    input is sample t = t + 1 on both channels. */
struct MixerRig
{
    explicit MixerRig (int latency)
    {
        mixer.prepare ({ 48000.0, (juce::uint32) blockSize, 2 }, 64);
        mixer.setLatency (latency);
    }

    /** One block at a wet proportion; returns the allocations and frees it made. */
    size_t run (float proportion)
    {
        AllocationCounter allocations;
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (c, i, static_cast<float> (t + i + 1));

        juce::dsp::AudioBlock<float> view (block);
        mixer.setWetMixProportion (proportion);
        mixer.pushDrySamples (view);
        view.negate();
        mixer.mixWetSamples (view);
        t += blockSize;
        return allocations.count();
    }

    float in (int i) const { return i + t - blockSize < 0 ? 0.0f : static_cast<float> (i + t - blockSize + 1); }
    float out (int channel, int i) const { return block.getSample (channel, i); }

    DelayedDryWetMixer mixer;
    juce::AudioBuffer<float> block { 2, blockSize };
    int t = 0;
};
} // namespace

TEST (DelayedDryWetMixer, SteadyPathsAreExactAndTheRampAlignsTheDelayedDryPath)
{
    constexpr int latency = 3;
    MixerRig rig (latency);

    // All wet: the wet block untouched.
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ (rig.run (1.0f), 0u);
    for (int i = 0; i < blockSize; ++i)
        ASSERT_EQ (rig.out (1, i), -rig.in (i)) << i;

    // All dry: the gains cross linearly over 0.05 s; the dry part is the input `latency`
    // earlier, also at the block's start (remembered while only the wet path played).
    EXPECT_EQ (rig.run (0.0f), 0u);
    for (int i : { 0, 1, 2, 3, 100, 255 })
    {
        const float wet = 1.0f - static_cast<float> (i + 1) / rampSamples;
        EXPECT_NEAR (rig.out (0, i), -rig.in (i) * wet + rig.in (i - latency) * (1.0f - wet), 1.0e-3f * rig.in (i)) << i;
    }

    // Past the ramp: exactly the delayed input.
    for (int b = 0; b <= rampSamples / blockSize; ++b)
        EXPECT_EQ (rig.run (0.0f), 0u);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < blockSize; ++i)
            ASSERT_EQ (rig.out (c, i), rig.in (i - latency)) << i;

    // A reset jumps to the target and forgets the past.
    rig.mixer.reset();
    rig.run (0.0f);
    EXPECT_EQ (rig.out (0, 0), 0.0f);
    EXPECT_EQ (rig.out (0, latency), rig.in (0));

    rig.run (1.0f);
    EXPECT_GT (rig.out (0, 0), 0.0f); // ramping back: still mostly dry
    rig.mixer.reset();
    rig.run (1.0f);
    EXPECT_EQ (rig.out (0, 0), -rig.in (0));
}

TEST (DelayedDryWetMixer, MixesAsTheFrameworksMixerWithAWetLatency)
{
    constexpr int latency = 5;
    MixerRig rig (latency);
    juce::dsp::DryWetMixer<float> reference (64);
    reference.prepare ({ 48000.0, (juce::uint32) blockSize, 2 });
    reference.setMixingRule (juce::dsp::DryWetMixingRule::squareRoot3dB);
    reference.setWetLatency (static_cast<float> (latency));
    juce::AudioBuffer<float> expected (2, blockSize);

    for (float proportion : { 1.0f, 0.3f, 0.3f, 0.8f, 1.0e-6f, 0.0f, 0.0f, 0.0f, 0.5f, 1.0f, 1.0f })
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                expected.setSample (c, i, static_cast<float> (rig.t + i + 1));

        juce::dsp::AudioBlock<float> view (expected);
        reference.setWetMixProportion (proportion);
        reference.pushDrySamples (view);
        view.negate();
        reference.mixWetSamples (view);

        rig.run (proportion);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_NEAR (rig.out (c, i), expected.getSample (c, i), 1.0e-6f * rig.in (i)) << proportion << " " << i;
    }
}
