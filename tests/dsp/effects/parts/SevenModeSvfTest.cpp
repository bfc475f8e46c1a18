/*
 * Compares the seven-mode filter with theory, with a biquad and with itself. Most response checks
 * go through impulseResponse(), which records one channel sample by sample, and
 * measuredMagnitude(), which reads that record at a single frequency; analyticMagnitude() supplies
 * the matching exact value. The other tests run whole blocks through process() and look at
 * clamping, unity gain, reset, extra channels and recovery from bad input. The shelf and bell gain
 * is passed as A, the square root of the linear gain, so a setting in dB is divided by 40 and not
 * by 20.
 */
#include "dsp/effects/parts/SevenModeSvf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

namespace
{
using Complex = std::complex<double>;
// The measuring and analytic helpers both use this rate, so a filter they examine must be prepared
// with it too.
constexpr double rate = 48000.0;

/** Magnitude of the filter at one frequency: DFT of its impulse response (long enough to
    have decayed for the qualities used here). */
double measuredMagnitude (const std::vector<float>& impulseResponse, double hz)
{
    Complex sum;
    // Angle in radians per sample; 12000 Hz at 48000 Hz gives a quarter turn, pi/2.
    const double w = juce::MathConstants<double>::twoPi * hz / rate;
    for (size_t n = 0; n < impulseResponse.size(); ++n)
        sum += (double) impulseResponse[n] * std::polar (1.0, -w * (double) n);
    return std::abs (sum);
}

// The default length is 32768 samples, about 0.68 s at 48 kHz. A response still ringing at the end
// would be cut off and skew the measured magnitude.
std::vector<float> impulseResponse (SevenModeSvf& filter, int length = 1 << 15)
{
    std::vector<float> ir ((size_t) length, 0.0f);
    // Clears what an earlier measurement left in the states, so one filter can be measured
    // repeatedly.
    filter.reset();
    // The loop calls processSample() directly, so the coefficients are brought up to date here for
    // the parameters set by the caller.
    filter.updateCoefficients();
    for (int i = 0; i < length; ++i)
        ir[(size_t) i] = filter.processSample (0, i == 0 ? 1.0f : 0.0f);
    return ir;
}

/** The analog prototypes (shelves and bell in the cookbook's form, A the amplitude
    square root), mapped by the bilinear transform prewarped at the cutoff. */
double analyticMagnitude (int mode, double hz, double fc, double q, double A)
{
    // Frequency is scaled so that the cutoff lands exactly on s = j, whatever the rate. There den
    // is j times k, which makes the low-pass, band-pass and high-pass magnitudes equal to q.
    const Complex s (0.0, std::tan (juce::MathConstants<double>::pi * hz / rate)
                              / std::tan (juce::MathConstants<double>::pi * fc / rate));
    const double k = 1.0 / q;
    const Complex den = s * s + k * s + 1.0;
    const double rA = std::sqrt (A);

    // Modes 0 to 3 are low-pass, band-pass, high-pass and notch; 4 is the low shelf, 5 the bell
    // and 6 the high shelf. The shelves reach A squared at their far end and 1 at the other, and
    // the bell reaches A squared at the cutoff.
    switch (mode)
    {
        case 0: return std::abs (1.0 / den);
        case 1: return std::abs (s / den);
        case 2: return std::abs (s * s / den);
        case 3: return std::abs ((s * s + 1.0) / den);
        case 4: return std::abs (A * (s * s + k * rA * s + A) / (A * s * s + k * rA * s + 1.0));
        case 5: return std::abs ((s * s + s * (k * A) + 1.0) / (s * s + s * (k / A) + 1.0));
        default: return std::abs (A * (A * s * s + k * rA * s + 1.0) / (s * s + k * rA * s + A));
    }
}

// The floor of 1e-12 limits the result to -240 dB, so a perfect zero, such as the notch centre,
// does not become minus infinity.
double db (double x) { return 20.0 * std::log10 (juce::jmax (x, 1.0e-12)); }
} // namespace

TEST (SevenModeSvf, EveryModeFollowsItsAnalyticResponse)
{
    struct Case { int mode; float fc, q, gainDb; };
    const Case cases[] = {
        { 0, 1000.0f, 0.7071f, 0.0f },   { 1, 2000.0f, 2.0f, 0.0f },     { 2, 500.0f, 0.7071f, 0.0f },
        { 3, 3000.0f, 1.0f, 0.0f },      { 4, 300.0f, 0.7071f, 12.0f },  { 4, 300.0f, 0.7071f, -12.0f },
        { 5, 1500.0f, 1.5f, 12.0f },     { 5, 1500.0f, 1.5f, -12.0f },   { 6, 6000.0f, 0.7071f, 12.0f },
        { 6, 6000.0f, 0.7071f, -12.0f }, { 0, 12000.0f, 4.0f, 0.0f },    { 2, 60.0f, 0.5f, 0.0f },
    };

    for (const auto& c : cases)
    {
        SevenModeSvf filter;
        filter.prepare ({ rate, 512, 2 });
        // For 12 dB this is 10^0.3, about 1.995, and its square is the linear gain 3.98.
        const float A = std::pow (10.0f, c.gainDb / 40.0f);
        filter.setParameters (c.fc, c.q, A, c.mode);
        const auto ir = impulseResponse (filter);

        for (int i = 0; i < 20; ++i)
        {
            // Twenty points spaced evenly in pitch from 25 Hz to 20 kHz, each about 1.42 times the
            // one before.
            const double hz = 25.0 * std::pow (20000.0 / 25.0, i / 19.0);
            const double expected = db (analyticMagnitude (c.mode, hz, c.fc, c.q, A));
            if (expected < -60.0)
                continue; // deep stop band: float rounding dominates
            EXPECT_NEAR (db (measuredMagnitude (ir, hz)), expected, 0.1)
                << "mode " << c.mode << " fc " << c.fc << " gain " << c.gainDb << " at " << hz << " Hz";
        }
    }
}

TEST (SevenModeSvf, LandmarksAtTheCutoff)
{
    SevenModeSvf filter;
    filter.prepare ({ rate, 512, 2 });
    const float fc = 2000.0f;
    const float twelve = std::pow (10.0f, 12.0f / 40.0f);

    // Each call sets all parameters again and impulseResponse() resets the states, so the order of
    // the checks below does not matter.
    auto at = [&] (int mode, float q, float A, double hz)
    {
        filter.setParameters (fc, q, A, mode);
        return db (measuredMagnitude (impulseResponse (filter), hz));
    };

    EXPECT_NEAR (at (0, 0.70710678f, 1.0f, fc), -3.01, 0.05);
    EXPECT_NEAR (at (2, 0.70710678f, 1.0f, fc), -3.01, 0.05);
    // The band-pass peak equals q, so 0 dB is expected here because q is 1.
    EXPECT_NEAR (at (1, 1.0f, 1.0f, fc), 0.0, 0.05);
    EXPECT_GT (at (1, 1.0f, 1.0f, fc), at (1, 1.0f, 1.0f, fc * 0.9));
    EXPECT_GT (at (1, 1.0f, 1.0f, fc), at (1, 1.0f, 1.0f, fc * 1.1));
    // In theory the notch is a true zero at the cutoff; the bound of -40 dB leaves room for float
    // rounding.
    EXPECT_LT (at (3, 1.0f, 1.0f, fc), -40.0);
    EXPECT_NEAR (at (4, 0.70710678f, twelve, 20.0), 12.0, 0.1);
    EXPECT_NEAR (at (5, 1.0f, twelve, fc), 12.0, 0.05);
    // The bilinear transform maps Nyquist to infinity, so 23 kHz already acts as about 116 times
    // the cutoff and the shelf has reached its full gain.
    EXPECT_NEAR (at (6, 0.70710678f, twelve, 23000.0), 12.0, 0.1);
}

TEST (SevenModeSvf, QualityBelowATenthActsAsATenth)
{
    for (int mode = 0; mode < SevenModeSvf::numModes; ++mode)
    {
        SevenModeSvf low, floor;
        low.prepare ({ rate, 512, 2 });
        floor.prepare ({ rate, 512, 2 });
        low.setParameters (800.0f, 0.001f, 2.0f, mode);
        floor.setParameters (800.0f, 0.1f, 2.0f, mode);
        low.updateCoefficients();
        floor.updateCoefficients();
        // Exact equality needs the quality to be clamped before any coefficient is derived from
        // it.
        EXPECT_EQ (low.getCoefficients(), floor.getCoefficients()) << mode;
    }
}

TEST (SevenModeSvf, UnityGainShelvesAndBellPassTheSignal)
{
    juce::Random random (7);
    for (int mode : { 4, 5, 6 })
    {
        SevenModeSvf filter;
        filter.prepare ({ rate, 256, 2 });
        // With A at 1 the numerator and denominator of modes 4, 5 and 6 are the same, so they
        // cancel at any cutoff and quality.
        filter.setParameters (1200.0f, 3.0f, 1.0f, mode);

        juce::AudioBuffer<float> buffer (2, 256);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 2.0f - 1.0f);
        // Processing is in place, so the input has to be copied first.
        const juce::AudioBuffer<float> input (buffer);

        juce::dsp::AudioBlock<float> block (buffer);
        filter.process (juce::dsp::ProcessContextReplacing<float> (block));
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 256; ++i)
                EXPECT_NEAR (buffer.getSample (ch, i), input.getSample (ch, i), 1.0e-5f) << mode;
    }
}

TEST (SevenModeSvf, ResetKeepsTheFilterWorkingAndExtraChannelsPass)
{
    SevenModeSvf filter;
    filter.prepare ({ rate, 64, 3 });
    filter.setParameters (1000.0f, 0.7071f, 1.0f, 0);

    juce::AudioBuffer<float> first (3, 64), second (3, 64);
    for (auto* b : { &first, &second })
    {
        b->clear();
        for (int ch = 0; ch < 3; ++ch)
            b->setSample (ch, 0, 1.0f);
    }

    juce::dsp::AudioBlock<float> a (first), b (second);
    filter.process (juce::dsp::ProcessContextReplacing<float> (a));
    filter.reset();
    filter.process (juce::dsp::ProcessContextReplacing<float> (b));

    // Two silent outputs would also match each other, so this makes sure the low-pass still
    // responds after reset() and has kept its parameters.
    EXPECT_GT (std::abs (second.getSample (0, 10)), 1.0e-3f);
    for (int i = 0; i < 64; ++i)
    {
        EXPECT_EQ (first.getSample (0, i), second.getSample (0, i));
        EXPECT_EQ (second.getSample (2, i), i == 0 ? 1.0f : 0.0f); // third channel untouched
    }
}

TEST (SevenModeSvf, ExtremeSettingsStayFinite)
{
    // Cutoff past Nyquist, zero gain, a NaN burst: finite output, and the NaN leaves the states.
    SevenModeSvf filter;
    filter.prepare ({ 22050.0, 128, 2 });
    juce::AudioBuffer<float> buffer (2, 128);
    for (int mode = 0; mode < SevenModeSvf::numModes; ++mode)
    {
        // The cutoff lies above the 11025 Hz Nyquist limit, and quality and A are both zero. The
        // same filter serves all modes, so its states carry over from one mode to the next.
        filter.setParameters (30000.0f, 0.0f, 0.0f, mode);
        buffer.clear();
        buffer.setSample (0, 3, std::numeric_limits<float>::quiet_NaN());
        buffer.setSample (1, 3, 1.0e30f);
        juce::dsp::AudioBlock<float> block (buffer);
        filter.process (juce::dsp::ProcessContextReplacing<float> (block));
        // The output of the bad block is thrown away. The block still refers to this buffer, so
        // the next call filters a clean impulse, and a NaN kept in the states would show up there.
        buffer.clear();
        buffer.setSample (0, 0, 1.0f);
        buffer.setSample (1, 0, 1.0f);
        filter.process (juce::dsp::ProcessContextReplacing<float> (block));
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 128; ++i)
                EXPECT_TRUE (std::isfinite (buffer.getSample (ch, i))) << mode;
    }
}

TEST (SevenModeSvf, EquivalentBiquadHasTheSameResponse)
{
    // The published biquad, run in direct form, gives the filter's own impulse response.
    for (int mode = 0; mode < SevenModeSvf::numModes; ++mode)
    {
        SevenModeSvf filter;
        filter.prepare ({ rate, 512, 2 });
        filter.setParameters (1800.0f, 2.0f, 1.6f, mode);
        const auto ir = impulseResponse (filter, 400);
        // Read after impulseResponse(), which has updated the coefficients. The order is three
        // feedforward terms, then the leading feedback term, then two more feedback terms.
        const auto c = filter.getEquivalentBiquad();
        // The recursion below does not divide by this term, so it must be 1.
        EXPECT_EQ (c[3], 1.0f);

        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (size_t i = 0; i < ir.size(); ++i)
        {
            const double x0 = i == 0 ? 1.0 : 0.0;
            const double y0 = c[0] * x0 + c[1] * x1 + c[2] * x2 - c[4] * y1 - c[5] * y2;
            EXPECT_NEAR (ir[i], y0, 2.0e-5) << "mode " << mode << " sample " << i;
            // The older value is moved first; otherwise x1 and y1 would be overwritten before
            // being passed on.
            x2 = x1; x1 = x0; y2 = y1; y1 = y0;
        }
    }
}
