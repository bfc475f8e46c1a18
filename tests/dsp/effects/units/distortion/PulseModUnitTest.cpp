/*
 * Checks the pulse modulator's timing and its output bounds. The pulse rate is computed from the
 * knob mapping, compared with what the unit reports, and then counted in real output at an
 * oversampled and a non-oversampled rate. Further tests push the width and train settings out of
 * range and feed very loud noise through the three rectifier modes.
 */
#include "dsp/effects/units/distortion/PulseModUnit.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
// Pulses in a second of a quiet 1 kHz tone: the envelope (peak per 0.5 ms) reaches the top
// step once per cycle, after falling back below a tenth of it.
int countPulses (double rate, float width, float train)
{
    PulseModUnit unit;
    unit.setPulse (width, train, 1.0f);
    unit.prepare ({ rate, 512, 2 });
    juce::AudioBuffer<float> buffer (2, (int) rate);
    double phase = 0.0;
    SignalTools::fillSine (buffer, 1000.0, rate, 0.01f, phase);
    SignalTools::processInBlocks (unit, buffer, 512);

    // Both thresholds below are fractions of this run's own peak, so the count does not depend on
    // the output level.
    const float top = buffer.getMagnitude (0, 0, buffer.getNumSamples());
    // 24 samples at 48 kHz and 96 at 192 kHz, half a cycle of the 1 kHz tone.
    const int window = (int) (rate * 0.0005);
    int pulses = 0;
    // A pulse counts only after a window below a tenth of the peak. One that spans several windows
    // is therefore counted once, and a pulse already sounding at the start is left out.
    bool low = false;
    for (int start = 0; start + window <= buffer.getNumSamples(); start += window)
    {
        const float peak = buffer.getMagnitude (0, start, window);
        if (peak < 0.1f * top)
            low = true;
        else if (low && peak > 0.5f * top)
        {
            ++pulses;
            low = false;
        }
    }
    return pulses;
}
} // namespace

TEST (PulseModUnit, PulseRateIsTheSameWithAndWithoutOversampling)
{
    for (const float width : { 0.3f, 0.5f })
    {
        PulseModUnit unit;
        unit.setPulse (width, 0.5f, 1.0f);
        // One period is six steps plus the hold, both in milliseconds, so 1000 over their sum is
        // the rate in Hz.
        const double expected = 1000.0 / (6.0 * FxParamMapping::pulseValueCurveMs (width) + FxParamMapping::pulseValueCurveMs (0.5f));
        EXPECT_NEAR (unit.getPulseRateHz(), expected, expected * 0.01);

        for (const double rate : { 48000.0, 192000.0 })
            EXPECT_NEAR (countPulses (rate, width, 0.5f), expected, 2.0) << width << " at " << rate;
    }
}

TEST (PulseModUnit, CurveKeepsTheRateFinite)
{
    PulseModUnit unit;
    for (const float width : { -1.0f, 0.0f, 1.0f, 2.0f })
        for (const float train : { -1.0f, 0.0f, 1.0f })
        {
            unit.setPulse (width, train, 1.0f);
            EXPECT_GE (unit.getStepMs(), 0.01f);
            // Six steps at the 0.01 ms minimum make only 0.06 ms, so the hold has to supply the
            // remaining 0.04 ms. A period of at least 0.1 ms keeps the rate at or below 10 kHz.
            EXPECT_GE (6.0f * unit.getStepMs() + unit.getHoldMs(), 0.1f);
            EXPECT_TRUE (std::isfinite (unit.getPulseRateHz()));
        }
}

TEST (PulseModUnit, OutputNeverLeavesUnitRange)
{
    // With oversampling the downsampler alone would ring past the clamp.
    for (const double rate : { 44100.0, 96000.0, 192000.0 })
        for (int mode = 0; mode < 3; ++mode)
        {
            PulseModUnit unit;
            unit.setRectifierMode (mode);
            unit.setPulse (0.0f, 0.0f, 1.0f);
            unit.prepare ({ rate, 512, 2 });
            juce::AudioBuffer<float> buffer (2, 48000);
            // Seeded with the mode, so a failure repeats with the same noise.
            juce::Random random (mode);
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (c, i, (random.nextFloat() * 2.0f - 1.0f) * 30.0f);
            SignalTools::processInBlocks (unit, buffer, 512);
            EXPECT_LE (buffer.getMagnitude (0, buffer.getNumSamples()), 1.0f) << mode << " at " << rate;
        }
}
