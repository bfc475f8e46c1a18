/*
 * Judges the filter delay by its sound: which frequencies the band passes, and whether the first
 * echo already has the set gain. These tests edit the record's base values in a DelayFixture
 * before any audio runs, then measure the output level. The stability test needs no fixture, as it
 * calls the coefficient function directly.
 */
#include "dsp/effects/units/delay/FilterDelayFxEngine.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "tests/dsp/effects/units/delay/DelayFixture.h"

#include <gtest/gtest.h>

TEST (FilterDelayFxEngine, PassesTheBandAndPublishesItsCoefficients)
{
    // The pointer acts as a switch: a non-null value asks for the display checks, and nothing is
    // written through it.
    auto wetLevel = [] (double frequency, FilterDelayFxRecord** published = nullptr)
    {
        DelayFixture f (6);
        auto& r = f.rig.fxData.filterDelay;
        f.record->time.base = 0.0f;
        r.centreFrequency.base = 0.5253f; // 1206 Hz
        r.bandwidth.base = 0.0f;          // narrowest band
        r.outputGain.base = 0.5f;         // 0 dB
        // Cleared before the run, so that a true flag afterwards comes from the processing.
        r.displayChanged = false;
        f.rig.runSine (*f.unit, frequency, 40, 0.5f);
        if (published != nullptr)
        {
            EXPECT_TRUE (r.displayChanged.load());
            const auto expected = FilterDelayFxEngine::bandPass (FxParamMapping::filterDelayCentreHz (0.5253f),
                                                                 FxParamMapping::filterDelayQ (0.0f), 44100.0);
            FxDisplayCoefficients::Set shown {};
            EXPECT_TRUE (r.displayCoefficients.read (shown));
            for (size_t i = 0; i < expected.size(); ++i)
                EXPECT_FLOAT_EQ (shown[i], expected[i]) << i;
        }
        return SignalTools::rms (f.rig.output, 0);
    };

    FilterDelayFxRecord* record = nullptr;
    const float centre = wetLevel (FxParamMapping::filterDelayCentreHz (0.5253f), &record);
    // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt (2) = 0.354, so the centre must pass within
    // 1 dB of unity.
    EXPECT_NEAR (SignalTools::decibels (centre / (0.5f / std::sqrt (2.0f))), 0.0f, 1.0f);
    EXPECT_LT (SignalTools::decibels (wetLevel (150.0) / centre), -20.0f);
    EXPECT_LT (SignalTools::decibels (wetLevel (10000.0) / centre), -20.0f);
}

TEST (FilterDelayFxEngine, CentreStaysBelowNyquistAtLowRates)
{
    // Nyquist is 11025 Hz at this rate, so the requested 14000 Hz cannot be used as it stands.
    const auto c = FilterDelayFxEngine::bandPass (14000.0, 2.0, 22050.0);
    for (float v : c)
        EXPECT_TRUE (std::isfinite (v));
    // Poles inside the unit circle: |a2| < 1 and |a1| < 1 + a2.
    EXPECT_LT (std::abs (c[5]), 1.0f);
    EXPECT_LT (std::abs (c[4]), 1.0f + c[5]);
}

TEST (FilterDelayFxEngine, FirstEchoComesAtTheSetOutputGain)
{
    // An impulse in the first block and one a second later give the same echo: the output
    // gain starts where the record sets it instead of fading in from silence.
    DelayFixture f (6);
    auto& r = f.rig.fxData.filterDelay;
    f.record->time.base = 0.0f;
    r.bandwidth.base = 1.0f;
    r.outputGain.base = 1.0f; // +12 dB
    f.rig.connect (*f.unit);

    juce::AudioBuffer<float> buffer (2, 48000 + 2400);
    buffer.clear();
    for (int channel = 0; channel < 2; ++channel)
    {
        buffer.setSample (channel, 0, 1.0f);
        buffer.setSample (channel, 48000, 1.0f);
    }
    f.run (buffer);

    const float first = buffer.getRMSLevel (0, 0, 2400);
    const float later = buffer.getRMSLevel (0, 48000, 2400);
    // Two silent windows would make the ratio below 0 / 0, so an echo has to be there first.
    EXPECT_GT (later, 0.0f);
    EXPECT_NEAR (SignalTools::decibels (first / later), 0.0f, 0.1f);
}
