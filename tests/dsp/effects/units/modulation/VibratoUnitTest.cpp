/*
 * Checks a modulated delay in two ways: with no depth an impulse must come out at the base delay,
 * and at full depth a 1 kHz sine must swing in pitch by as much as the slope of the delay
 * predicts. Both tests build the unit through one struct, which sets the parameters first and
 * prepares last, then render in blocks of the prepared 256 samples.
 */
#include "dsp/effects/units/modulation/VibratoUnit.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;

void run (juce::dsp::ProcessorBase& unit, juce::AudioBuffer<float>& buffer) { SignalTools::processInBlocks (unit, buffer, 256); }

struct Vibrato
{
    Vibrato (float depth, float baseMs, float lfoHz = 2.0f)
    {
        unit.setRate (lfoHz);
        unit.setDepth (depth);
        unit.setBaseDelay (baseMs);
        // The slope test repeats this 3 ms as its widthMs, so the two must change together.
        unit.setModulationWidth (3.0f);
        unit.setToneCutoffs (20.0f, 24000.0f); // the low-pass is held below Nyquist
        unit.prepare ({ rate, 256, 2 });
    }

    VibratoUnit unit;
};
} // namespace

TEST (VibratoUnit, DepthZeroIsAPureDelayOfTheBaseButNeverUnderOneMillisecond)
{
    // At 48 samples per millisecond, 4 ms is 192 samples; 0.3 ms and 0 both land on the 1 ms
    // floor, 48 samples.
    struct Case { float baseMs; int expectedSamples; };
    for (const auto& c : { Case { 4.0f, 192 }, Case { 0.3f, 48 }, Case { 0.0f, 48 } })
    {
        Vibrato v (0.0f, c.baseMs);
        juce::AudioBuffer<float> buffer (2, 2048);
        SignalTools::fillImpulse (buffer);
        run (v.unit, buffer);

        for (int channel = 0; channel < 2; ++channel)
            EXPECT_EQ (SignalTools::peakIndex (buffer, channel), c.expectedSamples) << c.baseMs;
        // Nothing feeds back: after the echo only the tone stages' tail remains.
        EXPECT_LT (SignalTools::rms (buffer, 0, c.expectedSamples + 400), 1.0e-3f);
    }
}

TEST (VibratoUnit, PeakFrequencyDeviationFollowsTheDelaySlope)
{
    const float lfoHz = 2.0f, depth = 1.0f, widthMs = 3.0f;
    Vibrato v (depth, 4.0f, lfoHz);
    juce::AudioBuffer<float> buffer (2, (int) rate * 2);
    double phase = 0.0;
    SignalTools::fillSine (buffer, 1000.0, rate, 0.5f, phase);
    run (v.unit, buffer);

    // Instantaneous frequency from the intervals between rising zero crossings, second half.
    const float* y = buffer.getReadPointer (0);
    double lastCrossing = -1.0, highest = 0.0, lowest = 1.0e9;
    for (int i = (int) rate; i < buffer.getNumSamples(); ++i)
    {
        if (y[i - 1] < 0.0f && y[i] >= 0.0f)
        {
            // Linear interpolation between two samples: -0.1 then 0.3 crosses 0.25 of a sample
            // after i - 1. A period is about 48 samples, so a whole-sample error would move f by
            // some 20 Hz, more than the tolerance below.
            const double crossing = (i - 1) + y[i - 1] / (double) (y[i - 1] - y[i]);
            // The first crossing has no predecessor and only starts the measurement.
            if (lastCrossing > 0.0)
            {
                const double f = rate / (crossing - lastCrossing);
                highest = std::max (highest, f);
                lowest = std::min (lowest, f);
            }
            lastCrossing = crossing;
        }
    }

    // d(t) = w m sin (2 pi r t): the steepest slope is w m 2 pi r (seconds per second).
    const double slope = widthMs * 0.001 * depth * 0.99999 * juce::MathConstants<double>::twoPi * lfoHz;
    // The slope is about 0.0377, so the pitch swings some 37.7 Hz each way, with 3.8 Hz allowed.
    EXPECT_NEAR (highest - 1000.0, 1000.0 * slope, 0.1 * 1000.0 * slope);
    EXPECT_NEAR (1000.0 - lowest, 1000.0 * slope, 0.1 * 1000.0 * slope);
}
