/*
 * Runs the tone stages beside two JUCE first-order filters and expects the same samples, then
 * checks how bad input is handled. The signal passes the high-pass first and the low-pass second,
 * and a low-pass cutoff too high for the sample rate is held at 0.49 times that rate.
 */
#include "dsp/effects/parts/ToneStagePair.h"

#include <gtest/gtest.h>
#include <limits>

TEST (ToneStagePair, FiltersAsTheFrameworkStagesAndHoldsCutoffsBelowNyquist)
{
    struct Case { double rate; float highPass; float lowPass; };
    // The second case asks for 20000 Hz at a rate of 22050 Hz, so the limit of 10804.5 Hz applies;
    // the first stays at 8000 Hz.
    for (const auto& c : { Case { 48000.0, 120.0f, 8000.0f }, Case { 22050.0, 20.0f, 20000.0f } })
    {
        const juce::dsp::ProcessSpec spec { c.rate, 256, 2 };
        ToneStagePair stages;
        stages.prepare (spec);
        stages.setCutoffs (c.highPass, c.lowPass);

        juce::dsp::FirstOrderTPTFilter<float> highPass, lowPass;
        // The other filter keeps JUCE's default type, which is low-pass.
        highPass.setType (juce::dsp::FirstOrderTPTFilterType::highpass);
        for (auto* f : { &highPass, &lowPass })
            f->prepare (spec);
        highPass.setCutoffFrequency (c.highPass);
        lowPass.setCutoffFrequency (juce::jmin (c.lowPass, (float) (0.49 * c.rate)));

        juce::Random random (4);
        juce::AudioBuffer<float> buffer (2, 256);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);
        const auto input = buffer;
        stages.process (juce::dsp::AudioBlock<float> (buffer));

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
            {
                // Each call advances the filter states, so every input sample must go through once
                // and in order.
                const float expected = lowPass.processSample (ch, highPass.processSample (ch, input.getSample (ch, i)));
                ASSERT_NEAR (buffer.getSample (ch, i), expected, 1.0e-5f) << c.rate << " " << i;
            }
    }
}

TEST (ToneStagePair, NonFiniteInputEntersAsSilence)
{
    ToneStagePair stages;
    stages.prepare ({ 48000.0, 8, 1 });
    stages.setCutoffs (20.0f, 20000.0f);
    juce::AudioBuffer<float> buffer (1, 8);
    buffer.clear();
    buffer.setSample (0, 2, std::numeric_limits<float>::quiet_NaN());
    buffer.setSample (0, 5, std::numeric_limits<float>::infinity());
    stages.process (juce::dsp::AudioBlock<float> (buffer));

    // Exact zeros after both bad samples show that they were replaced before filtering; a NaN in
    // the filter state would spoil all later samples.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (buffer.getSample (0, i), 0.0f) << i;
}
