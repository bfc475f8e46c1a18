/*
 * Checks a delay memory sample by sample against juce::dsp::DelayLine with linear interpolation,
 * and a feedback saturation curve against std::tanh. Both delays take the same noise, with one
 * push and one read per channel and step, which keeps their positions aligned.
 */
#include "dsp/effects/parts/FeedbackSaturation.h"
#include "dsp/effects/parts/ModulatedDelayMemory.h"

#include <gtest/gtest.h>
#include <juce_dsp/juce_dsp.h>

TEST (ModulatedDelayMemory, ReadsTheSameValuesAsTheFrameworkDelayLine)
{
    constexpr int maximum = 100;
    ModulatedDelayMemory memory;
    memory.prepare (2, maximum);
    juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear> reference;
    reference.prepare ({ 48000.0, 64, 2 });
    reference.setMaximumDelayInSamples (maximum);
    EXPECT_EQ (memory.getMaximumDelayInSamples(), reference.getMaximumDelayInSamples());

    juce::Random random (5);
    for (int i = 0; i < 2000; ++i)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            const float x = random.nextFloat() - 0.5f;
            // Delays sweep the whole range, its ends and beyond (clamped alike).
            const float delay = -3.0f + 110.0f * (float) ((i * 7 + channel * 13) % 257) / 256.0f;
            memory.push (channel, x);
            reference.pushSample (channel, x);
            // The reference gets a delay already limited to 0..100, while memory.read below gets
            // the raw value, from -3 to 107 samples, and has to clamp it itself.
            const float expected = reference.popSample (channel, juce::jlimit (0.0f, (float) maximum, delay));
            ASSERT_NEAR (memory.read (channel, delay), expected, 1.0e-6f) << i << " " << delay;
        }
    }

    memory.reset();
    // After one pushed zero, a delay of 50.5 reaches back to samples written before the reset, so
    // reading zero shows they were cleared.
    memory.push (0, 0.0f);
    EXPECT_EQ (memory.read (0, 50.5f), 0.0f);
}

TEST (FeedbackSaturation, FollowsTanhMonotonicallyAndStaysWithinOne)
{
    float previous = -2.0f;
    for (int i = -1000000; i <= 1000000; ++i)
    {
        const float x = (float) i * 1.0e-5f;
        const float y = saturateFeedback (x);
        ASSERT_NEAR (y, std::tanh (x), 2.0e-4f) << x;
        ASSERT_GE (y, previous - 1.0e-6f) << x; // rising, but for rounding near the ends
        ASSERT_LE (std::abs (y), 1.0f);
        previous = y;
    }
    EXPECT_EQ (saturateFeedback (1.0e30f), 1.0f);
    EXPECT_EQ (saturateFeedback (-1.0e30f), -1.0f);
}
