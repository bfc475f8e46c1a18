/*
 * Compares the clipper with reference curves, a plain clamp and its own latency figures. The
 * sample rate decides the path under test: below 192 kHz the unit runs at twice the rate and
 * reports latency, while from 192 kHz up it runs at the host rate with none. Tests that need exact
 * equality therefore use 192 kHz, and those at lower rates allow for the filters. Where no mode is
 * set, the unit's default is expected to clip hard.
 */
#include "dsp/effects/units/distortion/ClipperUnit.h"
#include "tests/dsp/effects/units/distortion/ShaperFixture.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

TEST (ClipperUnit, EveryModeFollowsItsCurveAtEveryOversamplingFactor)
{
    // Indexed by mode, so the order matters. The cubic levels off at 2/3 for inputs beyond 1. The
    // sine peaks at 0.9 for an input of 1, folds back and holds at about -0.085 from an input of
    // 2.06 on.
    const std::function<float (float)> curves[] {
        [] (float x) { return juce::jlimit (-1.0f, 1.0f, x); },
        [] (float x) { return x / std::sqrt (x * x + 1.0f); },
        [] (float x) { const float c = juce::jlimit (-1.0f, 1.0f, x); return c - c * c * c / 3.0f; },
        [] (float x) { return 0.9f * std::sin (juce::jlimit (-3.236068f, 3.236068f, 1.570796f * x)); },
    };

    for (const double rate : { 48000.0, 192000.0 })
        for (int mode = 0; mode < 4; ++mode)
        {
            ClipperUnit unit;
            unit.setMode (mode);
            // The antiderivative form answers half a processing sample late.
            const double extra = mode == 0 ? 0.5 / (rate < 192000.0 ? 2.0 : 1.0) : 0.0;
            // The downsampler bends a sharp corner a little; without it the curves are exact.
            const float tolerance = rate < 192000.0 ? (mode == 0 ? 5.0e-3f : 2.0e-3f) : (mode == 0 ? 1.0e-4f : 1.0e-6f);
            // The extra delay counts host samples: mode 0 gives 0.5 / 2 = 0.25 at 48 kHz and 0.5
            // at 192 kHz.
            EXPECT_LT (ShaperFixture::maxCurveError (unit, rate, 2.5f, curves[mode], extra), tolerance)
                << "mode " << mode << " at " << rate;
        }
}

TEST (ClipperUnit, HardModeWithConstantInputEqualsClamp)
{
    for (const float level : { -7.0f, -1.0f, -0.3f, 0.0f, 0.6f, 1.0f, 3.5f })
    {
        ClipperUnit unit;
        // No oversampling at this rate, so no filter ripple stands in the way of the exact
        // comparison below.
        unit.prepare ({ 192000.0, 64, 2 });
        juce::AudioBuffer<float> buffer (2, 64);
        for (int c = 0; c < 2; ++c)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (c), level, 64);
        SignalTools::processInBlocks (unit, buffer, 64);
        // The first sample steps from 0 to the level; from then on the input is constant.
        for (int i = 1; i < 64; ++i)
            ASSERT_EQ (buffer.getSample (0, i), juce::jlimit (-1.0f, 1.0f, level)) << level;
    }
}

TEST (ClipperUnit, OversamplingOnlyBelow192kHz)
{
    // 191999 and 192000 sit on either side of the switch.
    for (const double rate : { 22050.0, 44100.0, 96000.0, 191999.0, 192000.0, 384000.0 })
    {
        ClipperUnit unit;
        unit.prepare ({ rate, 256, 2 });
        const bool oversampled = rate < 192000.0;
        EXPECT_EQ (unit.getOversamplingFactor(), oversampled ? 2 : 1) << rate;
        EXPECT_EQ (unit.getLatencySamples() > 0, oversampled) << rate;
        EXPECT_EQ (unit.getLatencySamples(), (int) std::lround (unit.getLatencyInSamples()));
    }
}

// Hard clipping of a loud 5 kHz sine at 44.1 kHz: the odd harmonics above Nyquist fold back
// between the real ones. The antiderivative form at twice the rate must leave those folded
// products at least 10 dB below a plain clamp's.
TEST (ClipperUnit, HardClippingAliasesAtLeast10dBLessThanAPlainClamp)
{
    constexpr double rate = 44100.0, tone = 5000.0;
    constexpr int length = 16384, settle = 4096;
    juce::AudioBuffer<float> input (2, settle + length);
    double phase = 0.0;
    SignalTools::fillSine (input, tone, rate, 4.0f, phase);

    // Both start as copies of the same input. Only amplitudes are compared later, so the unit's
    // latency needs no alignment.
    juce::AudioBuffer<float> clamped (input), clipped (input);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::clip (clamped.getWritePointer (c), clamped.getReadPointer (c), -1.0f, 1.0f,
                                           clamped.getNumSamples());

    ClipperUnit unit;
    unit.prepare ({ rate, 512, 2 });
    SignalTools::processInBlocks (unit, clipped, 512);

    const auto aliasPower = [&] (const juce::AudioBuffer<float>& buffer)
    {
        double sum = 0.0;
        // The fifth is the first odd harmonic above 22050 Hz: 25000 Hz folds to 44100 - 25000 =
        // 19100 Hz. The ninth, at 45000 Hz, wraps to 900 Hz.
        for (int k = 5; k <= 41; k += 2)
        {
            double f = std::fmod (k * tone, rate);
            f = f > rate / 2 ? rate - f : f;
            const float a = SignalTools::toneAmplitude (buffer, 0, f, rate, settle, length);
            sum += (double) a * a;
        }
        return sum;
    };

    const double plain = aliasPower (clamped), ours = aliasPower (clipped);
    // The sums are powers, hence the factor 10: -10 dB means a tenth of the clamp's folded power.
    EXPECT_LT (10.0 * std::log10 (ours / plain), -10.0) << "plain " << plain << " ours " << ours;
}

TEST (ClipperUnit, BypassedContextCopiesAndFurtherChannelsPass)
{
    ClipperUnit unit;
    unit.prepare ({ 48000.0, 64, 2 });
    juce::AudioBuffer<float> buffer (3, 64);
    for (int c = 0; c < 3; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 3.0f, 64);

    juce::dsp::AudioBlock<float> block (buffer);
    juce::dsp::ProcessContextReplacing<float> bypassed (block);
    bypassed.isBypassed = true;
    unit.process (bypassed);
    EXPECT_EQ (buffer.getSample (0, 10), 3.0f);

    // The bypassed call left 3.0 in place, so this one gets the same loud input. The unit was
    // prepared for two channels, and the third must come through unchanged.
    unit.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_EQ (buffer.getSample (2, 10), 3.0f);
    // The last sample leaves the filters time to respond, and the margin above 1 allows for their
    // overshoot.
    EXPECT_LE (std::abs (buffer.getSample (0, 63)), 1.1f);
}
