/*
 * Checks the drive unit against curves recomputed here in double precision. Modes 0 and 2 are
 * measured by a slow sine through a prepared unit, and the saturation curve is also called
 * directly for exact values. The distortion mode has filter state, so it is compared sample by
 * sample with a chain of two JUCE filters.
 */
#include "dsp/effects/units/distortion/DriveUnit.h"
#include "tests/dsp/effects/units/distortion/ShaperFixture.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
double overDrive (double x, double b)
{
    // c runs from 0.01 pi at b = 0 to 0.7 pi at b = 1. Below pi/2 the divisor is sin (c), which
    // maps x = 1 to 1; above it the sine has already peaked inside the range, so the divisor stays
    // at 1.
    const double c = (6.9 * b + 0.1) * 0.1 * juce::MathConstants<double>::pi;
    return std::sin (c * x) / std::sin (juce::jlimit (0.01, juce::MathConstants<double>::halfPi, c));
}

double saturation (double x, double b)
{
    // e is where the straight part ends. With b = 0.3, e is 0.7 and x = 1 gives 0.7 + 0.3 / 2 =
    // 0.85, the same as the held value (0.7 + 1) / 2. With b = 0, e is 1 and the middle branch,
    // which would divide by zero, is not reached.
    const double e = std::min (1.0, 1.0 - b), a = std::abs (x);
    const double y = a > 1.0 ? (e + 1.0) / 2.0 : a > e ? e + (a - e) / (1.0 + std::pow ((a - e) / (1.0 - e), 2.0)) : a;
    return x < 0.0 ? -y : y;
}
} // namespace

TEST (DriveUnit, OverDriveAndSaturationFollowTheirCurves)
{
    struct Case { int mode; float drive; };
    for (const auto c : { Case { 0, 0.0f }, Case { 0, 0.5f }, Case { 0, 1.0f }, Case { 2, 0.0f }, Case { 2, 0.3f }, Case { 2, 1.0f } })
        for (const double rate : { 48000.0, 192000.0 })
        {
            DriveUnit unit;
            unit.setMode (c.mode);
            unit.setDrive (c.drive);
            const auto curve = [c] (float x) { return (float) (c.mode == 0 ? overDrive (x, c.drive) : saturation (x, c.drive)); };
            // An amplitude of 1.5 also drives the curves beyond |x| = 1, where saturation is flat.
            EXPECT_LT (ShaperFixture::maxCurveError (unit, rate, 1.5f, curve), rate < 192000.0 ? 2.0e-3f : 1.0e-5f)
                << "mode " << c.mode << " drive " << c.drive << " at " << rate;
        }
}

TEST (DriveUnit, SaturationAtZeroDriveLeavesUnitRangeAndHoldsBeyondAtOne)
{
    for (const float x : { -5.0f, -1.0001f, -1.0f, -0.7f, 0.0f, 0.25f, 0.999f, 1.0f, 1.5f, 40.0f })
        EXPECT_EQ (DriveUnit::saturationCurve (x, 0.0f), std::abs (x) <= 1.0f ? x : std::copysign (1.0f, x)) << x;
}

// Distortion: the drive curve over a 720 Hz low-passed copy, halved, low-passed at 723 Hz;
// here built from the framework's filters at 192 kHz, where nothing is oversampled.
TEST (DriveUnit, DistortionIsTheCubicOverTheLowPassedCopyThenLowPassed)
{
    constexpr double rate = 192000.0;
    for (const float drive : { 0.0f, 0.6f })
    {
        DriveUnit unit;
        unit.setMode (DriveUnit::distortion);
        unit.setDrive (drive);
        unit.prepare ({ rate, 256, 2 });

        juce::dsp::FirstOrderTPTFilter<float> pre, post;
        for (auto* f : { &pre, &post })
            f->prepare ({ rate, 256, 1 });
        pre.setCutoffFrequency (720.484f);
        post.setCutoffFrequency (723.431f);

        juce::AudioBuffer<float> buffer (2, 4096);
        double phase = 0.0;
        SignalTools::fillSine (buffer, 440.0, rate, 0.4f, phase);
        // Copied first because the unit overwrites its buffer.
        juce::AudioBuffer<float> input (buffer);
        SignalTools::processInBlocks (unit, buffer, 256);

        for (int i = 0; i < 4096; ++i)
        {
            const float x = input.getSample (0, i);
            // Both reference filters carry state, so they must be fed once per sample and in
            // order.
            const float expected = post.processSample (0, 0.5f * DriveUnit::distortionCurve (x, pre.processSample (0, x), drive));
            ASSERT_NEAR (buffer.getSample (0, i), expected, 1.0e-5f) << i;
            ASSERT_EQ (buffer.getSample (1, i), buffer.getSample (0, i));
        }
    }
}
