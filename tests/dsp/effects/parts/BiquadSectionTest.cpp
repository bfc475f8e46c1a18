#include "dsp/effects/parts/BiquadSection.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (BiquadSection, MatchesTheDirectFormOfItsCoefficients)
{
    // A resonant low-pass section, fed noise: the transposed form gives the direct form's
    // output, y = b0 x0 + b1 x1 + b2 x2 - a1 y1 - a2 y2.
    const float b0 = 0.02f, b1 = 0.04f, b2 = 0.02f, a1 = -1.7f, a2 = 0.78f;
    BiquadSection section;
    section.setCoefficients (b0, b1, b2, a1, a2);

    juce::AudioBuffer<float> buffer (2, 300);
    juce::Random random (3);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            buffer.setSample (channel, i, random.nextFloat() - 0.5f);

    const juce::AudioBuffer<float> input (buffer);
    juce::dsp::AudioBlock<float> block (buffer);
    section.process (block.getSubBlock (0, 100));
    section.process (block.getSubBlock (100, 200));

    for (int channel = 0; channel < 2; ++channel)
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (int i = 0; i < input.getNumSamples(); ++i)
        {
            const double x0 = input.getSample (channel, i);
            const double y0 = b0 * x0 + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            EXPECT_NEAR (buffer.getSample (channel, i), y0, 1.0e-5) << channel << " " << i;
            x2 = x1; x1 = x0; y2 = y1; y1 = y0;
        }
    }
}

TEST (BiquadSection, TinyStatesFlushToZeroAndBrokenStatesClear)
{
    BiquadSection section;
    section.setCoefficients (1.0f, 0.0f, 0.0f, -0.5f, 0.0f); // y = x + 0.5 y1

    // A decaying tail ends in exact zeros instead of denormals.
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    juce::dsp::AudioBlock<float> block (buffer);
    section.process (block);
    buffer.clear();
    section.process (block);
    EXPECT_EQ (buffer.getSample (0, 63), 0.0f);

    // A NaN passes once; the next block is clean again.
    buffer.clear();
    buffer.setSample (1, 10, std::numeric_limits<float>::quiet_NaN());
    section.process (block);
    EXPECT_TRUE (std::isnan (buffer.getSample (1, 63)));
    buffer.clear();
    buffer.setSample (1, 0, 1.0f);
    section.process (block);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 0), 1.0f);
    EXPECT_FLOAT_EQ (buffer.getSample (1, 1), 0.5f);
}
