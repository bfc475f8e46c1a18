/*
 * Pins the functions that turn a control's setting into a time, rate, frequency, gain or bit depth
 * to fixed numbers. Both tests have the same shape: a table calls the mappings with literal
 * settings and stores each result beside the expected number and an allowed error, then a loop
 * compares them. The mappings run while the table is being built, so the loop only judges results.
 * The cases share no state, and their order has no effect.
 */
#include "dsp/effects/parts/FxParamMapping.h"

#include <gtest/gtest.h>

using namespace FxParamMapping;

TEST (FxParamMapping, DelayMappingsReadAsThePanelShowsThem)
{
    // value holds the mapping's result; the setting itself appears only in the call. The tolerance
    // is absolute and in the unit of the result, so pick it by the size of the expected number.
    struct Case { const char* name; float value; float expected; float tolerance; };
    // Synced times double with each note index: at 120 BPM index 7 lasts 2000 ms, index 5 a
    // quarter of that, 500 ms, and index 0 lasts 2000 / 128 = 15.625 ms. A triplet takes 2/3 of
    // the time and a dotted note 3/2, so the dotted 1/1 at 64 BPM is 240000 / 64 * 1.5 = 5625 ms.
    // pitchRampValue gives the pitch ratio less one: +12 semitones is 2 - 1 = 1, -12 is 0.5 - 1 =
    // -0.5.
    const Case cases[] {
        { "time at 0", delayTimeMs (0.0f), 1.0f, 1.0e-4f },
        { "time at 0.5", delayTimeMs (0.5f), 183.83f, 0.01f },
        { "time at 1", delayTimeMs (1.0f), 1000.46f, 0.01f },
        { "1/4 at 120", delaySyncedTimeMs (5, 0, 120.0f), 500.0f, 1.0e-3f },
        { "1/4 triplet", delaySyncedTimeMs (5, 1, 120.0f), 333.333f, 1.0e-3f },
        { "1/4 dotted", delaySyncedTimeMs (5, 2, 120.0f), 750.0f, 1.0e-3f },
        { "1/1 dotted at 64", delaySyncedTimeMs (7, 2, 64.0f), 5625.0f, 0.01f },
        { "1/128", delaySyncedTimeMs (0, 0, 120.0f), 15.625f, 1.0e-4f },
        { "note above 7 is 1/1", delaySyncedTimeMs (9, 0, 120.0f), 2000.0f, 1.0e-3f },
        { "offset at 0", delayRightFactor (0.0f), 0.7f, 1.0e-6f },
        { "offset at 0.59", delayRightFactor (0.59f), 1.054f, 1.0e-5f },
        { "feedback at 1", delayFeedback (1.0f), 1.2f, 1.0e-6f },
        { "high-pass at 0.5", delayHighPassHz (0.5f), 155.1f, 0.1f },
        { "low-pass at 0", delayLowPassHz (0.0f), 500.05f, 0.01f },
        { "low-pass at 1", delayLowPassHz (1.0f), 20001.0f, 0.5f },
        { "input at 0.91", delayInputGainDb (0.91f), 0.06f, 1.0e-4f },
        { "input at 1", delayInputGainDb (1.0f), 6.0f, 1.0e-5f },
        { "duck release at 0.5", duckReleaseSeconds (0.5f), 0.1421f, 1.0e-3f },
        { "spread at 0", multiTapSpread (0.0f), 0.01f, 1.0e-7f },
        { "mod rate default", modDelayRateHz (0.367313f), 0.52f, 0.01f },
        { "mod rate at 1", modDelayRateHz (1.0f), 20.01f, 0.01f },
        { "filter centre default", filterDelayCentreHz (0.5253f), 1206.0f, 1.0f },
        { "filter centre at 1", filterDelayCentreHz (1.0f), 14000.0f, 0.5f },
        { "two-octave band Q", filterDelayQ (1.8f / 3.8f), 2.0f / 3.0f, 1.0e-5f },
        { "grain at 0.5", grainLengthSeconds (0.5f), 0.0775f, 1.0e-6f },
        { "+12 semitones", pitchRampValue (12.0f, 0.5f), 1.0f, 1.0e-6f },
        { "-12 semitones", pitchRampValue (-12.0f, 0.5f), -0.5f, 1.0e-6f },
        { "+7 semitones", pitchRampValue (7.0f, 0.5f), 0.4983071f, 1.0e-5f },
        { "fine +50 cents", pitchRampValue (0.0f, 1.0f), 0.0293022f, 1.0e-6f },
        { "reso fine", resoNote (36.0f, 0.0f), 35.5f, 1.0e-6f },
        { "gain at 0", gainTwelveDb (0.0f), -12.0f, 1.0e-6f },
        { "dual comb neutral tone high-pass", dualCombHighPassHz (0.5f), 120.0f, 1.0e-3f },
        { "dual comb dark tone low-pass", dualCombLowPassHz (0.0f), 500.0f, 0.01f },
        { "dual comb bright tone high-pass", dualCombHighPassHz (1.0f), 2000.0f, 0.1f },
        { "Nyquist hold", limitToNyquist (20000.0f, 22050.0), 10804.5f, 0.01f },
    };

    // EXPECT_NEAR lets the loop go on after a miss, so one run names every mapping that is off.
    for (const auto& c : cases)
        EXPECT_NEAR (c.value, c.expected, c.tolerance) << c.name;
}

TEST (FxParamMapping, DynamicsAndLofiMappingsReadAsThePanelsShowThem)
{
    // A tolerance of 0 asks for the exact number, as where a neutral setting has to do nothing at
    // all or a bit count has to be whole.
    struct Case { const char* name; float value; float expected; float tolerance; };
    // The level cases chain two mappings, bits to quality and quality to levels, and expect 2^bits
    // - 1: 8 bits give 256 - 1 = 255. The gate range is a share of -100 dB set by the ratio: (2.64
    // - 1) / 9 is about 0.182, so about -18.2 dB.
    const Case cases[] {
        { "compressor threshold default", compThresholdDb (0.8728f), 0.0f, 0.01f },
        { "compressor threshold at 0", compThresholdDb (0.0f), -60.0f, 1.0e-4f },
        { "compressor threshold at 1", compThresholdDb (1.0f), 6.0f, 1.0e-4f },
        { "make-up at -20 dB, 3:1", compMakeUpDb (-20.0f, 3.0f), 20.0f / 3.0f, 1.0e-4f },
        { "no make-up above 0 dB", compMakeUpDb (6.0f, 4.0f), 0.0f, 0.0f },
        { "gate threshold default", gateThresholdDb (0.5f), -30.0f, 1.0e-4f },
        { "gate range at ratio 2.64", gateRangeDb (0.5f), -100.0f * 1.64f / 9.0f, 0.1f },
        { "gate attack default", gateAttackMs (0.03f), 3.47f, 0.01f },
        { "gate release default", gateReleaseMs (0.5f), 227.7f, 0.1f },
        { "limiter threshold at 0", limiterThresholdDb (0.0f), -6.0f, 1.0e-5f },
        { "limiter threshold at 0.5", limiterThresholdDb (0.5f), -3.0f, 1.0e-5f },
        { "limiter input gain at 0", limiterInputGainDb (0.0f), -12.0f, 1.0e-5f },
        { "limiter input gain at 1", limiterInputGainDb (1.0f), 12.0f, 1.0e-5f },
        { "limiter release at 0", limiterReleaseMs (0.0f), 0.1f, 1.0e-4f },
        { "limiter release at 0.2", limiterReleaseMs (0.2f), 24.0f, 0.05f },
        { "limiter release at 0.5", limiterReleaseMs (0.5f), 176.6f, 0.05f },
        { "limiter release default", limiterReleaseMs (0.7f), 559.1f, 0.05f },
        { "envelope shaper middle", envShaperWeight (0.5f), 0.0f, 0.0f },
        { "envelope shaper at 0", envShaperWeight (0.0f), -1.0f, 0.0f },
        { "lo-fi rate at 0", lofiHoldRateHz (0.0f), 100.0f, 1.0e-3f },
        { "lo-fi rate at 1", lofiHoldRateHz (1.0f), 44101.0f, 0.5f },
        { "lo-fi bits at 0", (float) lofiBits (0.0f), 1.0f, 0.0f },
        { "lo-fi bits at 0.25", (float) lofiBits (0.25f), 4.0f, 0.0f },
        { "lo-fi bits at 1", (float) lofiBits (1.0f), 16.0f, 0.0f },
        { "1 bit, 1 level", lofiLevelsForQuality (lofiQualityForBits (1)), 1.0f, 1.0e-5f },
        { "8 bits, 255 levels", lofiLevelsForQuality (lofiQualityForBits (8)), 255.0f, 1.0e-3f },
        { "16 bits, 65535 levels", lofiLevelsForQuality (lofiQualityForBits (16)), 65535.0f, 0.1f },
        { "quality at 1, no headroom", lofiHeadroomDb (1.0f), 0.0f, 0.0f },
        { "quality at 0", lofiHeadroomDb (0.0f), 24.0f, 0.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (c.value, c.expected, c.tolerance) << c.name;
}
