/*
 * Checks a resonant band-pass filter, whose gain at the cutoff should equal Q. bandGainDecibels
 * sets up a new filter, runs a sine through it and returns the output to input ratio of the right
 * channel, which the tests hold to the analog formula or merely require to be finite.
 */
#include "dsp/filter/ResoBandSvf.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
float bandGainDecibels (double sampleRate, float cutoff, float q, double frequency)
{
    ResoBandSvf svf;
    svf.prepare ({ sampleRate, 9600, 2 });
    svf.setCutoff (cutoff);
    svf.setQ (q);
    svf.updateCoefficients();

    juce::AudioBuffer<float> buffer (2, 9600);
    double phase = 0.0;
    SignalTools::fillSine (buffer, frequency, sampleRate, 0.1f, phase);
    const float in = SignalTools::rms (buffer, 1, 4800);
    juce::dsp::AudioBlock<float> block (buffer);
    svf.process (juce::dsp::ProcessContextReplacing<float> (block));

    // NaN fails both the near comparison and the isfinite check, so a single bad sample anywhere
    // in either channel fails the test, even outside what rms reads.
    if (! SignalTools::allFinite (buffer))
        return std::numeric_limits<float>::quiet_NaN();

    return SignalTools::decibels (SignalTools::rms (buffer, 1, 4800) / in);
}
} // namespace

TEST (ResoBandSvf, PeaksAtTheCutoffWithGainQ)
{
    // The linear band-pass jw / (1 - w^2 + jw / Q) at the prewarped frequency: Q at the cutoff.
    const auto expected = [] (float q, double frequency)
    {
        const double pi = juce::MathConstants<double>::pi;
        // At 1000 Hz w is 1, so the hypotenuse shrinks to 1 / q and the gain is q. At 2000 Hz with
        // q = 4, w is about 2.009 and the gain about -3.7 dB.
        const double w = std::tan (pi * frequency / 48000.0) / std::tan (pi * 1000.0 / 48000.0);
        return SignalTools::decibels (static_cast<float> (w / std::hypot (1.0 - w * w, w / q)));
    };

    const std::pair<float, double> cases[] { { 0.70710677f, 1000.0 }, { 4.0f, 1000.0 }, { 20.0f, 1000.0 },
                                             { 4.0f, 2000.0 }, { 4.0f, 500.0 }, { 0.70710677f, 10000.0 } };

    EXPECT_NEAR (expected (4.0f, 1000.0), 12.04f, 0.01f);

    for (const auto& [q, frequency] : cases)
        EXPECT_NEAR (bandGainDecibels (48000.0, 1000.0f, q, frequency), expected (q, frequency), 0.1f) << q << " " << frequency;
}

TEST (ResoBandSvf, CutoffsAtOrAboveNyquistStayFinite)
{
    // The first cutoff is exactly half the rate of 22050, the second lies above it.
    for (float cutoff : { 11025.0f, 20000.0f })
        EXPECT_TRUE (std::isfinite (bandGainDecibels (22050.0, cutoff, 4.0f, 5000.0))) << cutoff;
}
