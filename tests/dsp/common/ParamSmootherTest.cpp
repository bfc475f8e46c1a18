/*
 * Checks a one-pole smoother against the exponential its coefficient implies, and its recovery
 * from bad samples. Blocks are smoothed in place, and the state carries over from one block to the
 * next, so the later checks build on what earlier blocks left behind.
 */
#include "dsp/common/ParamSmoother.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

TEST (ParamSmoother, OnePoleStepResponseAndDenormalFlush)
{
    ParamSmoother smoother;
    // Before prepare, the coefficient is already that of 5 ms at 44.1 kHz: exp(-2 pi / 220.5),
    // about 0.972.
    EXPECT_NEAR (smoother.getCoefficient(), std::exp (-juce::MathConstants<float>::twoPi / (0.005f * 44100.0f)), 1.0e-6f);

    smoother.prepare ({ 48000.0, 256, 1 });
    smoother.setTime (0.01f);
    const float a = std::exp (-juce::MathConstants<float>::twoPi / 480.0f);
    EXPECT_NEAR (smoother.getCoefficient(), a, 1.0e-6f);

    juce::AudioBuffer<float> block (1, 256);
    juce::FloatVectorOperations::fill (block.getWritePointer (0), 1.0f, 256);
    smoother.processBlock (juce::dsp::AudioBlock<float> (block), 256);

    // From a state of 0, a step to 1 gives 1 - a^n as the n-th output, at index n - 1; n = 100
    // gives about 0.73.
    for (int n : { 1, 100, 256 })
        EXPECT_NEAR (block.getSample (0, n - 1), 1.0f - std::pow (a, static_cast<float> (n)), 1.0e-4f) << n;

    // Decaying to almost nothing ends at exactly 0.
    smoother.setTime (0.00001f);
    // Only the input is cleared: the state, about 0.96 after the step, is what decays.
    block.clear();
    smoother.processBlock (juce::dsp::AudioBlock<float> (block), 256);
    EXPECT_EQ (smoother.getState(), 0.0f);
}

// A sample without a number would stay in the one-pole state for good; the next block starts
// from 0 instead, as after a reset.
TEST (ParamSmoother, AStateWithoutANumberStartsAgainFromZero)
{
    for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        ParamSmoother smoother;
        smoother.prepare ({ 48000.0, 64, 1 });
        smoother.setTime (0.01f);

        juce::AudioBuffer<float> block (1, 64);
        block.clear();
        // The recursion carries the bad value through the zeros after it to the end of the block.
        block.setSample (0, 10, bad);
        smoother.processBlock (juce::dsp::AudioBlock<float> (block), 64);
        EXPECT_EQ (smoother.getState(), 0.0f) << bad;

        ParamSmoother fresh;
        fresh.prepare ({ 48000.0, 64, 1 });
        fresh.setTime (0.01f);
        juce::AudioBuffer<float> expected (1, 64);
        for (auto* buffer : { &block, &expected })
            juce::FloatVectorOperations::fill (buffer->getWritePointer (0), 1.0f, 64);
        smoother.processBlock (juce::dsp::AudioBlock<float> (block), 64);
        fresh.processBlock (juce::dsp::AudioBlock<float> (expected), 64);
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (block.getSample (0, i), expected.getSample (0, i)) << bad << " at " << i;
    }
}
