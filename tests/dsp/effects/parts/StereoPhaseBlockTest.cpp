/*
 * Tests the stereo phase generator through a fixture that prepares it and fills a two-channel
 * buffer in one run. Phases run from 0 up to but not including 1, so neighbouring or paired values
 * are compared through wrappedDifference(). Calling reset() after a setter makes the value hold at
 * once; without it the value glides, which the last test relies on.
 */
#include "dsp/effects/parts/StereoPhaseBlock.h"

#include <gtest/gtest.h>

namespace
{
struct PhaseFixture
{
    explicit PhaseFixture (double rate = 48000.0, int length = 4800) : buffer (2, length)
    {
        phases.prepare ({ rate, (juce::uint32) length, 2 });
    }

    void run() { phases.process (juce::dsp::AudioBlock<float> (buffer), buffer.getNumSamples()); }
    float at (int channel, int index) const { return buffer.getSample (channel, index); }

    StereoPhaseBlock phases;
    juce::AudioBuffer<float> buffer;
};

float wrappedDifference (float a, float b)
{
    // Subtracting the nearest whole number brings the difference into -0.5 to 0.5: from 0.998 to
    // 0.002 the raw -0.996 becomes a step of 0.004.
    float d = a - b;
    return d - std::round (d);
}
} // namespace

TEST (StereoPhaseBlock, SteadyRateStepsTheRateOverTheSampleRateAndWraps)
{
    PhaseFixture f;
    f.phases.setRate (-100.0f); // the magnitude counts
    f.phases.reset();
    f.run();

    // The first sample is already one step in, which is why index 479 holds the 480th step and a
    // complete cycle.
    EXPECT_NEAR (f.at (0, 0), 100.0f / 48000.0f, 1e-7f);
    EXPECT_NEAR (f.at (0, 479), 0.0f, 1e-5f);      // 480 steps make one cycle
    EXPECT_NEAR (f.at (0, 4799), 0.0f, 1e-5f);     // ten cycles later still on time
    for (int i = 0; i < f.buffer.getNumSamples(); ++i)
        ASSERT_TRUE (f.at (0, i) >= 0.0f && f.at (0, i) < 1.0f) << i;
}

TEST (StereoPhaseBlock, StereoOffsetZeroCopiesAndOtherOffsetsShiftTheRightChannel)
{
    for (const float offset : { 0.0f, 0.25f, 0.5f })
    {
        PhaseFixture f;
        f.phases.setRate (3.7f);
        f.phases.setStereoOffset (offset);
        f.phases.reset();
        f.run();

        for (int i = 0; i < f.buffer.getNumSamples(); ++i)
        {
            // Offset zero demands identical samples. Otherwise the right channel may have wrapped:
            // with offset 0.25 a raw difference of -0.75 is also correct.
            if (offset == 0.0f)
                ASSERT_EQ (f.at (1, i), f.at (0, i)) << i;
            else
                ASSERT_NEAR (wrappedDifference (f.at (1, i) - f.at (0, i), offset), 0.0f, 1e-6f) << i;
        }
    }
}

TEST (StereoPhaseBlock, RampsGlideOverTheirLengthAndOneChannelBlocksWork)
{
    PhaseFixture f (48000.0, 4800);
    f.phases.setRate (0.0f);
    // Fixes the rate at zero, so the ramp set next starts from there.
    f.phases.reset();
    f.phases.setRate (480.0f);     // 0.05 s ramp: 2400 samples to reach 0.01 per sample
    f.phases.setPhaseOffset (0.5f); // 10 ms ramp
    f.run();

    EXPECT_NEAR (wrappedDifference (f.at (0, 4000), f.at (0, 3999)), 0.01f, 1e-5f);
    // Without a ramp the step would already be 0.01 here, above this bound.
    EXPECT_LT (std::abs (wrappedDifference (f.at (0, 100), f.at (0, 99))), 0.005f);

    juce::AudioBuffer<float> mono (1, 64);
    f.phases.process (juce::dsp::AudioBlock<float> (mono), 64);
    EXPECT_NEAR (wrappedDifference (mono.getSample (0, 1), mono.getSample (0, 0)), 0.01f, 1e-5f);
}
