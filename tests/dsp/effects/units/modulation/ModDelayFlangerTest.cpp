#include "dsp/effects/units/modulation/FeedbackModDelay.h"
#include "dsp/effects/units/modulation/FilteredModDelay.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;

// Where the echo of an impulse at t lands for a tap whose delay in samples at sample n is
// delayAt (n): n - delayAt (n) = t, found by a few fixed-point steps.
template <typename DelayAt>
double echoPosition (int t, DelayAt&& delayAt)
{
    double n = t;
    for (int step = 0; step < 8; ++step)
        n = t + delayAt (n);
    return n;
}

// Centre of an echo's area around an expected position.
double echoCentre (const juce::AudioBuffer<float>& buffer, double expected)
{
    double energy = 0.0, weighted = 0.0;
    for (int i = (int) expected - 3; i <= (int) expected + 4; ++i)
    {
        energy += buffer.getSample (0, i);
        weighted += buffer.getSample (0, i) * i;
    }
    return weighted / energy;
}

// An impulse every 50 ms for one second.
juce::AudioBuffer<float> impulseTrain (int spacing)
{
    juce::AudioBuffer<float> buffer (2, (int) rate);
    buffer.clear();
    for (int t = 100; t < buffer.getNumSamples() - spacing; t += spacing)
        buffer.setSample (0, t, 1.0f), buffer.setSample (1, t, 1.0f);
    return buffer;
}
} // namespace

TEST (FilteredModDelay, DelaySwingFollowsItsFormula)
{
    // Sine table 0.5 - 0.5 cos, depth 1, base 2 ms: max (1, 5.5 v + 2) ms plus 31 samples.
    const float lfoHz = 1.0f;
    FilteredModDelay unit;
    unit.setRate (lfoHz);
    unit.setDepth (1.0f);
    unit.setBaseDelay (2.0f);
    unit.setStage (0, FilteredModDelay::highPass, 1.0f);
    unit.setStage (1, FilteredModDelay::highPass, 1.0f);
    unit.prepare ({ rate, 512, 2 });

    const int spacing = 2400;
    auto buffer = impulseTrain (spacing);
    SignalTools::processInBlocks (unit, buffer, 512);

    for (int t = 100; t < buffer.getNumSamples() - spacing; t += spacing)
    {
        const double expected = echoPosition (t, [&] (double n)
        {
            const double v = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * std::fmod ((n + 1.0) * lfoHz / rate, 1.0));
            return std::max (1.0, 5.5 * v + 2.0) * rate / 1000.0 + FilteredModDelay::readOffset;
        });
        EXPECT_NEAR (echoCentre (buffer, expected), expected, 1.0) << t;
    }
}

TEST (FeedbackModDelay, DelaySwingFollowsItsFormula)
{
    // Sweep-up table, depth 1 (x 0.99999), base 1 ms: max (1, 4 v + 1) ms.
    const float lfoHz = 1.0f;
    FeedbackModDelay unit;
    unit.setRate (lfoHz);
    unit.setDepth (1.0f);
    unit.setBaseDelay (1.0f);
    unit.setToneCutoffs (1.0f, 24000.0f);
    unit.prepare ({ rate, 512, 2 });

    const int spacing = 2400;
    auto buffer = impulseTrain (spacing);
    SignalTools::processInBlocks (unit, buffer, 512);

    for (int t = 100; t < buffer.getNumSamples() - spacing; t += spacing)
    {
        const double expected = echoPosition (t, [&] (double n)
        {
            const double p = std::fmod ((n + 1.0) * lfoHz / rate, 1.0);
            const double v = p < 0.9 ? p / 0.9 : 0.5 + 0.5 * std::cos (juce::MathConstants<double>::pi * (p - 0.9) / 0.1);
            return std::max (1.0, FeedbackModDelay::modulationWidthMs * v * 0.99999 + 1.0) * rate / 1000.0;
        });
        // The direct 0.15 x input at t lies far before the echo; only the echo is in the window.
        EXPECT_NEAR (echoCentre (buffer, expected), expected, 1.0) << t;
    }
}

TEST (FilteredModDelay, ShortDelaysAreHeldAtOneMillisecondPlusTheReadOffset)
{
    FilteredModDelay unit;
    unit.setDepth (0.0f);
    unit.setBaseDelay (0.5f);
    unit.setFeedback (0.0f, false);
    unit.setStage (0, FilteredModDelay::highPass, 1.0f);
    unit.setStage (1, FilteredModDelay::allPass, 20000.0f);
    unit.prepare ({ rate, 512, 2 });

    juce::AudioBuffer<float> buffer (2, 1024);
    SignalTools::fillImpulse (buffer);
    SignalTools::processInBlocks (unit, buffer, 512);
    EXPECT_NEAR (SignalTools::peakIndex (buffer, 0), 48 + FilteredModDelay::readOffset, 1);
}

TEST (FilteredModDelay, FullFeedbackStaysBoundedByItsTanh)
{
    FilteredModDelay unit;
    unit.setRate (0.5f);
    unit.setDepth (1.0f);
    unit.setBaseDelay (7.0f);
    unit.setFeedback (1.0f, true);
    unit.setStage (0, FilteredModDelay::highPass, 20.0f);
    unit.setStage (1, FilteredModDelay::lowPass, 14000.0f);
    unit.prepare ({ rate, 512, 2 });

    juce::Random random (3);
    juce::AudioBuffer<float> buffer (2, (int) rate);
    float peak = 0.0f;
    for (int second = 0; second < 8; ++second)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, second < 2 ? random.nextFloat() * 2.0f - 1.0f : 0.0f);
        SignalTools::processInBlocks (unit, buffer, 512);
        ASSERT_TRUE (SignalTools::allFinite (buffer));
        peak = std::max (peak, buffer.getMagnitude (0, buffer.getNumSamples()));
    }
    EXPECT_LT (peak, 3.0f);
}

TEST (FeedbackModDelay, EchoesAlternateBySubtractedFeedbackAndTheDirectionFlagFlipsThem)
{
    for (const bool flag : { false, true })
    {
        FeedbackModDelay unit;
        unit.setDepth (0.0f);
        unit.setBaseDelay (2.0f);
        unit.setFeedback (0.5f, flag);
        unit.setToneCutoffs (1.0f, 24000.0f);
        unit.prepare ({ rate, 512, 2 });

        juce::AudioBuffer<float> buffer (2, 1024);
        SignalTools::fillImpulse (buffer);
        SignalTools::processInBlocks (unit, buffer, 512);

        // The read A feeds back as A x fb, subtracted from the next input sample: each pass
        // scales the echo by -fb (one sample later); the direction flag negates fb.
        const auto echo = [&buffer] (int from) { return buffer.getSample (0, from) + buffer.getSample (0, from + 1) + buffer.getSample (0, from + 2); };
        const float first = echo (95), second = echo (192);
        EXPECT_NEAR (first, 1.3f * 1.15f, 0.05f) << flag;
        EXPECT_NEAR (second / first, flag ? 0.5f : -0.5f, 0.03f) << flag;
    }
}

TEST (FeedbackModDelay, DepthOfOneIsScaledJustBelowOne)
{
    FeedbackModDelay unit;
    unit.setDepth (1.0f);
    unit.prepare ({ rate, 512, 2 });
    EXPECT_FLOAT_EQ (unit.getDepthTarget(), 0.99999f);
}
