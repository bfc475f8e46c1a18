#include "dsp/effects/units/modulation/LeftCenterRightChorus.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;

void prepare (LeftCenterRightChorus& unit, float depth, float lfoHz = 1.0f)
{
    unit.setRate (lfoHz);
    for (int voice = 0; voice < 3; ++voice)
        unit.setDepth (voice, depth);
    unit.setBaseDelay (7.0f);
    unit.setToneCutoffs (1.0f, 24000.0f);
    unit.prepare ({ rate, 256, 2 });
}
} // namespace

TEST (LeftCenterRightChorus, CentreVoiceReachesBothOutputsBesideTheSideVoices)
{
    LeftCenterRightChorus unit;
    prepare (unit, 0.0f);
    juce::AudioBuffer<float> buffer (2, 2048);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f); // left only
    SignalTools::processInBlocks (unit, buffer, 256);

    const int base = 7 * 48; // 7 ms; the low-pass near Nyquist softens each echo a little
    // Left: its own voice 23 samples early, the centre voice (0.7 of the input) at the base.
    EXPECT_NEAR (buffer.getSample (0, base - 23), 0.71f, 0.04f);
    EXPECT_NEAR (buffer.getSample (0, base), 0.71f * 0.7f, 0.04f);
    // Right: no input of its own, so the centre voice alone.
    EXPECT_NEAR (buffer.getSample (1, base), 0.71f * 0.7f, 0.04f);
    EXPECT_NEAR (buffer.getSample (1, base + 37), 0.0f, 0.01f);
}

TEST (LeftCenterRightChorus, DelaySwingFollowsWidthTimesWaveformPlusBase)
{
    const float lfoHz = 1.0f;
    LeftCenterRightChorus unit;
    prepare (unit, 1.0f, lfoHz);

    juce::AudioBuffer<float> buffer (2, (int) rate);
    buffer.clear();
    const int spacing = 2400;
    for (int t = 100; t < buffer.getNumSamples() - spacing; t += spacing)
        buffer.setSample (1, t, 1.0f); // right only: the left output holds the centre voice alone
    SignalTools::processInBlocks (unit, buffer, 256);

    for (int t = 100; t < buffer.getNumSamples() - spacing; t += spacing)
    {
        // Centre voice: sine from phase 0; sample n reads x (n - d (n)).
        const auto delayAt = [&] (double n)
        {
            const double value = std::sin (juce::MathConstants<double>::twoPi * std::fmod ((n + 1.0) * lfoHz / rate, 1.0));
            return std::max (1.0, LeftCenterRightChorus::modulationWidthMs * value + 7.0) * rate / 1000.0;
        };
        double expected = t;
        for (int step = 0; step < 6; ++step)
            expected = t + delayAt (expected);

        double energy = 0.0, weighted = 0.0;
        for (int i = (int) expected - 3; i <= (int) expected + 4; ++i)
        {
            energy += buffer.getSample (0, i);
            weighted += buffer.getSample (0, i) * i;
        }
        ASSERT_GT (energy, 0.4) << t;
        EXPECT_NEAR (weighted / energy, expected, 1.0) << t;
    }
}
