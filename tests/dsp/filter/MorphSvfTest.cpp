/*
 * Checks a stereo state-variable filter against theory and against its numeric limits. Most tests
 * build a filter with preparedSvf, set the morph, process a buffer in place and look at what comes
 * out. The gain tests compare measuredDecibels, taken from a processed sine, with
 * expectedDecibels, computed from the analog transfer function. Others call tanhApprox and tptGain
 * directly, or drive the filter with noise, a loud sine and silence to see that its output stays
 * finite, bounded and finally zero.
 */
#include "dsp/filter/MorphSvf.h"
#include "tests/support/SignalTools.h"

#include <complex>
#include <gtest/gtest.h>

namespace
{
constexpr double fs = 48000.0;

// Gain in dB of the linear filter: the analog prototype at the prewarped frequency.
float expectedDecibels (float morph, double frequency, double cutoff, double q)
{
    // Both frequencies go through the same tangent, so w is exactly 1 at the cutoff, where s * s +
    // 1 cancels and d is s / q. The low-pass gain there is therefore q, or -3.01 dB for q =
    // 0.7071.
    const double w = std::tan (juce::MathConstants<double>::pi * frequency / fs)
                     / std::tan (juce::MathConstants<double>::pi * cutoff / fs);
    const std::complex<double> s (0.0, w);
    const auto d = s * s + s / q + 1.0;
    // The three weights sum to 1, and at most two are above zero: morph 0.25 gives half low and
    // half band, 0.5 the band alone, 0.75 half band and half high.
    const double lp = morph <= 0.5f ? 1.0 - 2.0 * morph : 0.0;
    const double bp = morph <= 0.5f ? 2.0 * morph : 2.0 - 2.0 * morph;
    const double hp = morph <= 0.5f ? 0.0 : 2.0 * morph - 1.0;
    return SignalTools::decibels (static_cast<float> (std::abs ((lp + bp * s + hp * s * s) / d)));
}

// Runs a quiet sine (the band state's saturation stays linear) and returns the gain in dB.
float measuredDecibels (MorphSvf& svf, double frequency, int channel = 0)
{
    juce::AudioBuffer<float> buffer (2, 9600);
    double phase = 0.0;
    SignalTools::fillSine (buffer, frequency, fs, 0.01f, phase);
    // The input level has to be read before process, which overwrites the buffer with the output.
    // Both readings use the same arguments, so the ratio compares like with like.
    const float in = SignalTools::rms (buffer, channel, 4800);
    juce::dsp::AudioBlock<float> block (buffer);
    svf.process (juce::dsp::ProcessContextReplacing<float> (block));
    return SignalTools::decibels (SignalTools::rms (buffer, channel, 4800) / in);
}

MorphSvf preparedSvf (double sampleRate, float cutoff, float q, float offset = 0.0f)
{
    MorphSvf svf;
    // The order matters: the rate comes first, then the settings, then the right channel's cutoff
    // from cutoff and offset, and last the coefficients. The rate is free here, but the two
    // decibel helpers assume fs, so gains can be compared only for filters prepared at fs.
    svf.prepare ({ sampleRate, 9600, 2 });
    svf.setCutoff (cutoff);
    svf.setQ (q);
    svf.setOffset (offset);
    svf.computeOffsetCutoff();
    svf.updateCoefficients();
    return svf;
}
} // namespace

TEST (MorphSvf, BandStateSaturatesThroughTanhToFloatPrecision)
{
    double worstAbsolute = 0.0, worstRelative = 0.0;

    for (double x = -20.0; x <= 20.0; x += 1.0e-4)
        worstAbsolute = std::max (worstAbsolute, std::abs (tanhApprox (static_cast<float> (x)) - std::tanh (x)));

    // Steps by a constant ratio, about 72,000 of them, to reach tiny inputs whose error the
    // absolute bound would hide. It starts above zero because the error is divided by tanh (x).
    for (double x = 1.0e-30; x < 20.0; x *= 1.001)
        worstRelative = std::max (worstRelative, std::abs (tanhApprox (static_cast<float> (x)) - std::tanh (x)) / std::tanh (x));

    EXPECT_LT (worstAbsolute, 2.5e-7);
    EXPECT_LT (worstRelative, 1.0e-6);
    EXPECT_EQ (tanhApprox (0.0f), 0.0f);
    // An infinite input must land on the limit 1 and not turn into NaN, as a quotient of two
    // infinities would.
    EXPECT_NEAR (tanhApprox (std::numeric_limits<float>::infinity()), 1.0f, 1.0e-7f);
}

TEST (MorphSvf, MorphCrossfadesLowBandAndHighPass)
{
    const float morphs[] { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f };
    const double frequencies[] { 100.0, 1000.0, 10000.0 };

    for (float morph : morphs)
        for (double frequency : frequencies)
        {
            // A new filter for each pair, so no ringing from the previous frequency enters the
            // measurement. The morph is set after updateCoefficients and has to take effect
            // without another call to it.
            auto svf = preparedSvf (fs, 1000.0f, 0.70710677f);
            svf.setMorph (morph);
            EXPECT_NEAR (measuredDecibels (svf, frequency), expectedDecibels (morph, frequency, 1000.0, 0.70710677), 0.1f)
                << "morph " << morph << " at " << frequency << " Hz";
        }
}

TEST (MorphSvf, OffsetMovesTheRightChannelWithinItsLimits)
{
    struct Case { double sampleRate; float cutoff; float offset; float right; };
    // The right cutoff is cutoff * 2^offset, then clamped: 30 / 2 = 15 rises to 20, 1000 * 8 =
    // 8000 stays, and 5000 * 8 = 40000 falls to 22000, or to 11025 at a rate of 22050.
    const Case cases[] {
        { fs, 30.0f, -1.0f, 20.0f },         // clamped to 20 Hz
        { fs, 1000.0f, 0.0f, 1000.0f },
        { fs, 1000.0f, 3.0f, 8000.0f },
        { fs, 5000.0f, 3.0f, 22000.0f },     // clamped to min (fs / 2, 22000)
        { 22050.0, 5000.0f, 3.0f, 11025.0f },
    };

    for (const auto& c : cases)
    {
        auto svf = preparedSvf (c.sampleRate, c.cutoff, 0.70710677f, c.offset);
        EXPECT_FLOAT_EQ (svf.getCutoff(), c.cutoff);
        EXPECT_FLOAT_EQ (svf.getOffsetCutoff(), c.right) << c.cutoff << " " << c.offset;
    }

    // Three octaves up, the right channel passes what the left low-pass cuts.
    auto svf = preparedSvf (fs, 500.0f, 0.70710677f, 3.0f);
    svf.setMorph (0.0f);
    EXPECT_NEAR (measuredDecibels (svf, 4000.0, 1), expectedDecibels (0.0f, 4000.0, 4000.0, 0.70710677), 0.1f);
}

TEST (MorphSvf, CutoffsAtOrAboveNyquistStayFinite)
{
    EXPECT_FLOAT_EQ (tptGain (1000.0f, 1.0f / 48000.0f), std::tan (juce::MathConstants<float>::pi * 1000.0f / 48000.0f));
    // 11025 / 22050 is half the rate, where the tangent has its pole, and 40000 / 22050 lies
    // beyond it, where the tangent would be negative. Both must give the gain at 0.49 of the rate
    // instead.
    EXPECT_FLOAT_EQ (tptGain (11025.0f, 1.0f / 22050.0f), std::tan (0.49f * juce::MathConstants<float>::pi));
    EXPECT_FLOAT_EQ (tptGain (40000.0f, 1.0f / 22050.0f), std::tan (0.49f * juce::MathConstants<float>::pi));

    const std::pair<double, float> cases[] { { 22050.0, 11025.0f }, { 22050.0, 22000.0f }, { 44000.0, 22000.0f },
                                             { 8000.0, 22000.0f } };

    for (const auto& [sampleRate, cutoff] : cases)
        for (float offset : { 0.0f, 3.0f })
        {
            auto svf = preparedSvf (sampleRate, cutoff, 158.0f, offset);
            svf.setMorph (0.3f);

            juce::AudioBuffer<float> buffer (2, 4096);
            // The fixed seed repeats the same noise for every case, so a failure can be
            // reproduced.
            juce::Random random (1);
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

            juce::dsp::AudioBlock<float> block (buffer);
            svf.process (juce::dsp::ProcessContextReplacing<float> (block));
            EXPECT_TRUE (SignalTools::allFinite (buffer)) << sampleRate << " Hz, cutoff " << cutoff;
            EXPECT_LT (buffer.getMagnitude (0, buffer.getNumSamples()), 1000.0f);
        }
}

TEST (MorphSvf, SaturatingBandStateCompressesResonanceAndTailsEndInZeros)
{
    // At Q 158 a linear filter would ring 158 times louder than its input at the cutoff.
    auto svf = preparedSvf (fs, 1000.0f, 158.0f);
    // Morph 0.5 leaves the band output alone, whose linear gain at the cutoff is Q: an input of 10
    // would grow to about 1580, far over the bound of 20.
    svf.setMorph (0.5f);

    juce::AudioBuffer<float> buffer (2, 48000);
    double phase = 0.0;
    SignalTools::fillSine (buffer, 1000.0, fs, 10.0f, phase);
    juce::dsp::AudioBlock<float> block (buffer);
    svf.process (juce::dsp::ProcessContextReplacing<float> (block));
    EXPECT_TRUE (SignalTools::allFinite (buffer));
    EXPECT_LT (buffer.getMagnitude (0, 0, 48000), 20.0f);

    // Silence afterwards decays the states to exact zeros.
    auto settled = preparedSvf (fs, 1000.0f, 0.70710677f);
    juce::AudioBuffer<float> silence (2, 48000);
    silence.clear();
    silence.setSample (0, 0, 1.0f);
    juce::dsp::AudioBlock<float> silenceBlock (silence);
    settled.process (juce::dsp::ProcessContextReplacing<float> (silenceBlock));
    // The first pass leaves the impulse's tail in the buffer, so it is cleared before the second.
    // With zero input, whatever comes out then stems from the states alone, and the exact
    // comparison fails on even a denormal remainder.
    silence.clear();
    settled.process (juce::dsp::ProcessContextReplacing<float> (silenceBlock));
    EXPECT_EQ (silence.getMagnitude (0, 0, 48000), 0.0f);
}
