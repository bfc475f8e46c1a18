/*
 * Measures a frequency shifter on sines: where the shifted tone lands, how far the opposite
 * sideband lies below it, how the right channel departs from the left, and what remains at zero
 * shift. The control curve is checked first through the static shiftHz, and coarseFor inverts that
 * same curve so that later tests can ask for a shift in hertz. Most renders go through
 * shiftedSine, which expects a unit already prepared for blocks of 512.
 */
#include "dsp/effects/units/pitch/FreqShiftUnit.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
/** The coarse value whose shift is the given Hz (fine at its centre). */
float coarseFor (float hz)
{
    // Bisects the upper half of the range, which needs shiftHz to rise with coarse there. A
    // negative target is mirrored around 0.5, so the curve must also be symmetric: if 0.7 gave 100
    // Hz, 0.3 would have to give -100 Hz. A target of 0 returns exactly 0.5.
    float lo = 0.5f, hi = 1.0f;
    for (int i = 0; i < 60; ++i)
    {
        const float mid = 0.5f * (lo + hi);
        (FreqShiftUnit::shiftHz (mid, 0.5f) < std::abs (hz) ? lo : hi) = mid;
    }
    return hz < 0.0f ? 1.0f - lo : lo;
}

// The default length is 32768 samples plus the 4096 that the tests pass on to peakFrequency.
juce::AudioBuffer<float> shiftedSine (FreqShiftUnit& unit, double sampleRate, double hz, int length = 32768 + 4096)
{
    juce::AudioBuffer<float> buffer (2, length);
    double phase = 0.0;
    SignalTools::fillSine (buffer, hz, sampleRate, 0.5f, phase);
    SignalTools::processInBlocks (unit, buffer, 512);
    return buffer;
}
} // namespace

TEST (FreqShiftUnit, ShiftHzFollowsTheCoarseAndFineCurves)
{
    EXPECT_EQ (FreqShiftUnit::shiftHz (0.5f, 0.5f), 0.0f);
    EXPECT_NEAR (FreqShiftUnit::shiftHz (1.0f, 1.0f), 1101.1f, 1.5f);
    EXPECT_NEAR (FreqShiftUnit::shiftHz (0.0f, 0.0f), -1101.1f, 1.5f);
    // Fine covers 200 Hz around its centre: (0.755 - 0.5) x 200 = 51 and (0.2 - 0.5) x 200 = -60.
    EXPECT_EQ (FreqShiftUnit::shiftHz (0.5f, 0.755f), 51.0f);   // whole hertz only
    EXPECT_EQ (FreqShiftUnit::shiftHz (0.5f, 0.2f), -60.0f);
    // The coarse curve starts near 1 Hz just off its centre, while the centre itself gives exactly
    // 0.
    EXPECT_NEAR (FreqShiftUnit::shiftHz (0.50001f, 0.5f), 1.0f, 0.01f);
}

TEST (FreqShiftUnit, MovesASineByTheShift)
{
    struct Case { float coarse; float fine; double expected; };
    // Covers coarse in both directions, both controls at their top, and fine alone at its bottom,
    // which takes 100 Hz off.
    const Case cases[] { { coarseFor (100.0f), 0.5f, 1100.0 }, { coarseFor (-100.0f), 0.5f, 900.0 },
                         { 1.0f, 1.0f, 1000.0 + FreqShiftUnit::shiftHz (1.0f, 1.0f) },
                         { 0.5f, 0.0f, 900.0 } };

    for (const double sampleRate : { 44100.0, 48000.0 })
    {
        for (const auto& c : cases)
        {
            FreqShiftUnit unit;
            unit.prepare ({ sampleRate, 512, 2 });
            unit.setCoarse (c.coarse);
            unit.setFine (c.fine);
            unit.setSideband (1.0f);

            const auto out = shiftedSine (unit, sampleRate, 1000.0);
            for (int channel = 0; channel < 2; ++channel)
                EXPECT_NEAR (SignalTools::peakFrequency (out, channel, sampleRate, 4096), c.expected, 1.0)
                    << sampleRate << " " << c.coarse << " " << c.fine;
        }
    }
}

TEST (FreqShiftUnit, OtherSidebandStaysThirtyDecibelsDown)
{
    for (const double sampleRate : { 44100.0, 48000.0 })
    {
        // Starts above any rejection expected here, so the first measurement replaces it; it only
        // feeds the printed summary.
        float worst = 1000.0f;

        // Steps by a constant ratio, which gives 21 inputs, the last near 8674 Hz.
        for (double input = 100.0; input <= 10000.0; input *= 1.25)
        {
            for (const float sideband : { 0.0f, 1.0f })
            {
                FreqShiftUnit unit;
                unit.prepare ({ sampleRate, 512, 2 });
                unit.setFine (0.75f); // +50 Hz
                unit.setSideband (sideband);

                const auto out = shiftedSine (unit, sampleRate, input, 8192 + 4096);
                // With a 1000 Hz input, sideband 1 wants 1050 Hz and rejects 950 Hz; sideband 0
                // swaps the two.
                const double wanted = sideband > 0.5f ? input + 50.0 : input - 50.0;
                const double unwanted = sideband > 0.5f ? input - 50.0 : input + 50.0;
                const float rejection = SignalTools::decibels (SignalTools::toneAmplitude (out, 0, wanted, sampleRate, 4096)
                                                               / SignalTools::toneAmplitude (out, 0, unwanted, sampleRate, 4096));
                worst = juce::jmin (worst, rejection);
                // 30 dB means the wanted tone has at least about 32 times the amplitude of the
                // other.
                EXPECT_GE (rejection, 30.0f) << sampleRate << " " << input << " " << sideband;
            }
        }

        std::cout << "Sideband rejection at " << sampleRate << " Hz, 100 Hz..10 kHz: at least " << worst << " dB\n";
    }
}

TEST (FreqShiftUnit, RightChannelOffset)
{
    // o = 0.5 keeps the channels identical; 1 shifts the right by 1.3 times the left's shift.
    FreqShiftUnit same;
    same.prepare ({ 48000.0, 512, 2 });
    same.setCoarse (coarseFor (200.0f));
    same.setOffset (0.5f);
    const auto a = shiftedSine (same, 48000.0, 1000.0, 8192);
    for (int i = 0; i < a.getNumSamples(); ++i)
        ASSERT_EQ (a.getSample (0, i), a.getSample (1, i)) << i;

    FreqShiftUnit offset;
    offset.prepare ({ 48000.0, 512, 2 });
    offset.setCoarse (coarseFor (200.0f));
    offset.setOffset (1.0f);
    const auto b = shiftedSine (offset, 48000.0, 1000.0);
    // The left moves by 200 Hz and the right by 1.3 x 200 = 260 Hz.
    EXPECT_NEAR (SignalTools::peakFrequency (b, 0, 48000.0, 4096), 1200.0, 1.0);
    EXPECT_NEAR (SignalTools::peakFrequency (b, 1, 48000.0, 4096), 1260.0, 1.0);
}

TEST (FreqShiftUnit, NoShiftFreezesTheOscillators)
{
    // S = 0: sin 0 = 0 and cos 0 = 1, so the upper sideband is Q and the lower -Q.
    FreqShiftUnit unit;
    unit.prepare ({ 48000.0, 256, 1 });
    // Coarse and fine are left alone, so this test relies on their defaults giving no shift.
    unit.setSideband (1.0f);

    juce::AudioBuffer<float> buffer (1, 4096);
    double phase = 0.0;
    SignalTools::fillSine (buffer, 1000.0, 48000.0, 0.5f, phase);
    SignalTools::processInBlocks (unit, buffer, 256);
    // Q is the input turned by a quarter cycle, so the sine must keep its amplitude of 0.5.
    EXPECT_NEAR (SignalTools::toneAmplitude (buffer, 0, 1000.0, 48000.0, 2048), 0.5f, 0.01f);
    EXPECT_TRUE (SignalTools::allFinite (buffer));
}
