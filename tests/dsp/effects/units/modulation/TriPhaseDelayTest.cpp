#include "dsp/effects/units/modulation/TriPhaseDelay.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;

void run (juce::dsp::ProcessorBase& unit, juce::AudioBuffer<float>& buffer) { SignalTools::processInBlocks (unit, buffer, 480); }

// Magnitude of one frequency in a channel (a single DFT bin).
double magnitudeAt (const juce::AudioBuffer<float>& buffer, int start, double frequency)
{
    double re = 0.0, im = 0.0;
    const float* y = buffer.getReadPointer (0);
    for (int i = start; i < buffer.getNumSamples(); ++i)
    {
        const double w = juce::MathConstants<double>::twoPi * frequency * i / rate;
        re += y[i] * std::cos (w);
        im += y[i] * std::sin (w);
    }
    return std::hypot (re, im);
}

void prepare (TriPhaseDelay& unit, float lfoHz, float depthMs, bool delayGrows, float feedback = 0.0f)
{
    unit.setRate (lfoHz);
    unit.setSweepDepth (depthMs);
    unit.setDirection (delayGrows);
    unit.setFeedback (feedback, false);
    unit.setToneCutoffs (1.0f, 24000.0f); // the low-pass is held below Nyquist
    unit.prepare ({ rate, 480, 2 });
}
} // namespace

TEST (TriPhaseDelay, EchoesOfAnImpulseTrainFollowTheSweepFormula)
{
    // One LFO cycle per second, D = 2 ms: each voice sweeps 0..12 ms, a third of a cycle apart.
    const float lfoHz = 1.0f, depthMs = 2.0f;
    TriPhaseDelay unit;
    prepare (unit, lfoHz, depthMs, true);

    const int spacing = 2400; // impulses 50 ms apart, far beyond the longest echo
    juce::AudioBuffer<float> buffer (2, (int) rate);
    buffer.clear();
    for (int t = 100; t < buffer.getNumSamples() - spacing; t += spacing)
        buffer.setSample (0, t, 1.0f), buffer.setSample (1, t, 1.0f);

    run (unit, buffer);

    for (int t = 100; t < buffer.getNumSamples() - spacing; t += spacing)
    {
        for (const double shift : { 0.0, 2.0 / 3.0, 1.0 / 3.0 })
        {
            // Sample n (phase (n + 1) x step) reads x (n - d (n)): the echo of the impulse at t
            // lands where n - d (n) = t, found by a few fixed-point steps.
            const auto voicePhaseAt = [&] (double n) { return std::fmod ((n + 1.0) * lfoHz / rate + shift, 1.0); };
            double expected = t;
            for (int step = 0; step < 6; ++step)
                expected = t + 6.0 * voicePhaseAt (expected) * depthMs * rate / 1000.0;

            const double voicePhase = voicePhaseAt (expected);
            const double window = (1.0 - std::cos (juce::MathConstants<double>::twoPi * voicePhase)) / 3.0;
            if (window < 0.2 || voicePhase > 0.95)
                continue; // a faint voice near its jump

            // The echo spreads over the two samples around the fractional delay.
            double energy = 0.0, weighted = 0.0;
            for (int i = (int) expected - 3; i <= (int) expected + 4; ++i)
            {
                const double v = buffer.getSample (0, i);
                energy += v;
                weighted += v * i;
            }
            ASSERT_GT (energy, 0.8 * window) << t << " " << shift;
            EXPECT_NEAR (weighted / energy, expected, 1.0) << t << " " << shift;
        }
    }
}

TEST (TriPhaseDelay, SweepSlopeShiftsTheSinePitch)
{
    // 6 D r = 12 ms x 2 Hz = 0.024 s/s: 976 Hz while the delays grow, 1024 Hz while they fall.
    for (const bool grows : { true, false })
    {
        TriPhaseDelay unit;
        prepare (unit, 2.0f, 2.0f, grows);
        juce::AudioBuffer<float> buffer (2, (int) rate * 2);
        double phase = 0.0;
        SignalTools::fillSine (buffer, 1000.0, rate, 0.5f, phase);
        run (unit, buffer);

        const double expected = grows ? 976.0 : 1024.0;
        const double atExpected = magnitudeAt (buffer, (int) rate, expected);
        EXPECT_GT (atExpected, 4.0 * magnitudeAt (buffer, (int) rate, 1000.0)) << grows;
        EXPECT_GT (atExpected, 4.0 * magnitudeAt (buffer, (int) rate, grows ? 1024.0 : 976.0)) << grows;
    }
}

TEST (TriPhaseDelay, FeedbackAtFullStaysBoundedByItsTanh)
{
    TriPhaseDelay unit;
    prepare (unit, 0.3f, 3.0f, true, 1.2f);
    juce::Random random (7);
    juce::AudioBuffer<float> buffer (2, (int) rate);
    float peak = 0.0f;

    for (int second = 0; second < 10; ++second)
    {
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, second < 2 ? random.nextFloat() * 2.0f - 1.0f : 0.0f);
        run (unit, buffer);
        ASSERT_TRUE (SignalTools::allFinite (buffer));
        peak = std::max (peak, buffer.getMagnitude (0, buffer.getNumSamples()));
    }

    // Each voice's loop adds at most tanh's 1 to an input of at most 1; three windows sum to 1.
    EXPECT_LT (peak, 2.0f);
}
