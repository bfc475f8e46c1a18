/*
 * Checks the knob mappings of the biquad effect, then the engine that reads them from a shared
 * record. Each engine test fills the record in an EngineRig, builds and connects the unit, runs
 * sines through it and compares output with input level. The same record carries the display
 * coefficients and a changed flag back from the engine, and both are read here.
 */
#include "dsp/effects/units/filter/BiquadFxEngine.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

TEST (BiquadFxEngine, MappingsFollowThePanelTexts)
{
    using namespace FxParamMapping;
    struct Case { const char* name; float value, expected, tolerance; };
    // The gain rows expect A = 10^(dB / 40), so A is the square root of the linear gain: +12 dB
    // gives about 1.995, whose square is about 3.98. The middle of the knob must give exactly 1,
    // hence the zero tolerance.
    const Case cases[] {
        { "cutoff 0", biquadCutoffHz (0.0f), 20.05f, 1e-3f },
        { "cutoff 0.5", biquadCutoffHz (0.5f), 664.1f, 0.1f },
        { "cutoff 1", biquadCutoffHz (1.0f), 22001.0f, 1.0f },
        { "Q 0", biquadQ (0.0f), 0.1f, 1e-6f },
        { "Q 0.5", biquadQ (0.5f), 0.9f, 0.01f },
        { "Q 1", biquadQ (1.0f), 10.01f, 1e-3f },
        { "gain 0", biquadGainA (0.0f), std::pow (10.0f, -12.0f / 40.0f), 1e-5f },
        { "gain 0.5", biquadGainA (0.5f), 1.0f, 0.0f },
        { "gain 1", biquadGainA (1.0f), std::pow (10.0f, 12.0f / 40.0f), 1e-5f },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (c.value, c.expected, c.tolerance) << c.name;
}

TEST (BiquadFxEngine, FiltersByTheRecordAndPublishesItsResponse)
{
    EngineRig rig;
    auto& r = rig.fxData.biquad;
    r.mode = 5;              // bell
    r.cutoff.base = 0.5f;    // 664 Hz
    r.q.base = 0.5f;
    r.gain.base = 1.0f;      // +12 dB
    BiquadFxEngine unit (&rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (unit);

    // Connecting alone must already have published a response, as no audio has run yet.
    EXPECT_TRUE (r.displayChanged.load());
    const float fc = FxParamMapping::biquadCutoffHz (0.5f);
    rig.runSine (unit, fc, 40, 0.1f);
    EXPECT_NEAR (SignalTools::decibels (SignalTools::rms (rig.output, 0) / SignalTools::rms (rig.input, 0)), 12.0f, 0.2f);

    // The display's biquad at 44.1 kHz has the bell's +12 dB at the cutoff.
    FxDisplayCoefficients::Set shown {};
    ASSERT_TRUE (r.displayCoefficients.read (shown));
    const std::array<double, 6> c { shown[0], shown[1], shown[2], shown[3], shown[4], shown[5] };
    // z stands for a delay of one sample, e^(-jw), so the polynomials below use its rising powers:
    // the first three coefficients form the numerator, the last three the denominator.
    const std::complex<double> z = std::polar (1.0, -juce::MathConstants<double>::twoPi * fc / BiquadFxEngine::displayRate);
    const auto h = (c[0] + c[1] * z + c[2] * z * z) / (c[3] + c[4] * z + c[5] * z * z);
    EXPECT_NEAR (20.0 * std::log10 (std::abs (h)), 12.0, 0.05);

    // A moved knob republishes; an unchanged record does not.
    r.displayChanged = false;
    rig.runSine (unit, fc, 2, 0.1f);
    EXPECT_FALSE (r.displayChanged.load());
    r.mode = 0;
    rig.runSine (unit, fc, 1, 0.1f);
    EXPECT_TRUE (r.displayChanged.load());
    ASSERT_TRUE (r.displayCoefficients.read (shown));
    // Doubling a float is exact, so strict equality holds.
    EXPECT_EQ (shown[1], 2.0f * shown[0]); // low-pass: b1 = 2 b0
}

TEST (BiquadFxEngine, ModulationMovesTheCutoff)
{
    // Low-pass at 20 Hz, opened fully by the modulation: a 5 kHz tone passes.
    EngineRig rig;
    auto& r = rig.fxData.biquad;
    r.cutoff.base = 0.0f;
    r.q.base = 0.2f;
    BiquadFxEngine unit (&rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (unit);
    rig.runSine (unit, 5000.0, 10, 0.5f);
    EXPECT_LT (SignalTools::rms (rig.output, 0), 1.0e-4f);

    // The same unit keeps running, so the change has to reach it through the record: the base
    // stays at 0 and the modulation alone opens the filter.
    rig.modulate (r.cutoff, 0, 1.0f, 1.0f);
    rig.runSine (unit, 5000.0, 10, 0.5f);
    EXPECT_NEAR (SignalTools::decibels (SignalTools::rms (rig.output, 0) / SignalTools::rms (rig.input, 0)), 0.0f, 0.5f);
}
