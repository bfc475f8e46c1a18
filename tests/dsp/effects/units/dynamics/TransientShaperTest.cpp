/*
 * Checks TransientShaper on repeated decaying tones, processed in place in blocks of 512. Neutral
 * settings are compared sample by sample with a copy of the input, while attack and sustain are
 * judged by one figure, the level of the onset against that of the tail. Because the figure is a
 * ratio, a constant gain such as the neutral 1.1 cancels out of it.
 */
#include "dsp/effects/units/dynamics/TransientShaper.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;

/** Plucks: a 500 Hz tone that starts at once and decays over 60 ms, every 300 ms. */
juce::AudioBuffer<float> plucks()
{
    juce::AudioBuffer<float> buffer (2, 48000);
    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // 14400 samples are 300 ms, so the one-second buffer holds three whole plucks and the
        // first 100 ms of a fourth.
        const int t = i % 14400;
        const float value = 0.5f * std::exp (-t / (0.06f * (float) rate)) * std::sin (juce::MathConstants<float>::twoPi * 500.0f * t / (float) rate);
        buffer.setSample (0, i, value);
        buffer.setSample (1, i, value);
    }
    return buffer;
}

/** Level of the onset (first 5 ms) against the tail (60..120 ms) of the first pluck, in dB. */
float onsetOverTailDb (float attack, float sustain)
{
    TransientShaper shaper;
    shaper.setAttackEmphasis (attack);
    shaper.setSustain (sustain);
    shaper.prepare ({ rate, 512, 2 });
    auto buffer = plucks();
    SignalTools::processInBlocks (shaper, buffer, 512);

    const int start = 0;
    // 240 samples are 5 ms and 2880 are 60 ms, so both windows stay inside the first pluck.
    return SignalTools::decibels (SignalTools::rms (buffer, 0, start, 240) / SignalTools::rms (buffer, 0, start + 2880, 2880));
}
} // namespace

TEST (TransientShaper, NeutralSettingsGiveOnePointOneTimesTheInput)
{
    TransientShaper shaper;
    shaper.prepare ({ rate, 512, 2 });
    auto buffer = plucks();
    const auto input = buffer;
    SignalTools::processInBlocks (shaper, buffer, 512);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            ASSERT_FLOAT_EQ (buffer.getSample (ch, i), input.getSample (ch, i) * 1.1f);
}

TEST (TransientShaper, AttackEmphasisRaisesTheOnsetSustainTheTail)
{
    const float neutral = onsetOverTailDb (0.0f, 0.0f);
    EXPECT_GT (onsetOverTailDb (1.0f, 0.0f), neutral + 1.0f);
    EXPECT_LT (onsetOverTailDb (-1.0f, 0.0f), neutral - 1.0f);
    // More sustain lifts the tail, which is the divisor, so the figure falls.
    EXPECT_LT (onsetOverTailDb (0.0f, 1.0f), neutral - 1.0f);
    EXPECT_GT (onsetOverTailDb (0.0f, -1.0f), neutral + 1.0f);
}
