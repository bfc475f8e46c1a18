/*
 * Checks that the limiter holds its ceiling, that it otherwise only delays the signal, and that
 * its engine, unit type 30, reports that delay. The ceiling is tried with four hard signals at
 * three sample rates. Below the threshold the output must equal the input shifted by the
 * look-ahead window, bit for bit. The coefficient helpers are also tested alone, with times so
 * short that their results would be denormal.
 */
#include "dsp/effects/units/dynamics/LookaheadLimiter.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
/** Test signals that try to get past the ceiling. */
juce::AudioBuffer<float> hotSignal (int kind, double rate)
{
    const int n = static_cast<int> (rate);
    juce::AudioBuffer<float> buffer (2, n);
    // Seeded with the kind, so a failing signal can be reproduced.
    juce::Random random (kind);
    double phase = 0.0;

    switch (kind)
    {
        // The channels differ in sign and size, so the limiter has to act on magnitude and on the
        // louder side.
        case 0: // steps from silence to +6 dB and back, every 50 ms
            for (int i = 0; i < n; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, (i / (n / 20)) % 2 == 1 ? (ch == 0 ? 2.0f : -1.5f) : 0.0f);
            break;
        // 37 samples are fewer than the window, 66 at 44.1 kHz, so a new peak enters while an
        // earlier one is still waiting to come out.
        case 1: // +12 dB single-sample impulses on a quiet noise bed, 37 samples apart
            for (int i = 0; i < n; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, i % 37 == 0 ? (ch == 0 ? 4.0f : -4.0f) : 0.01f * (random.nextFloat() - 0.5f));
            break;
        case 2: // 3 kHz sine bursts of 2 ms at +9 dB
            SignalTools::fillSine (buffer, 3000.0, rate, 2.8f, phase);
            // One 2 ms slot in five keeps its sine, six cycles of it; the next 8 ms are silent and
            // give the gain time to rise again.
            for (int i = 0; i < n; ++i)
                if ((i / static_cast<int> (0.002 * rate)) % 5 != 0)
                    for (int ch = 0; ch < 2; ++ch)
                        buffer.setSample (ch, i, 0.0f);
            break;
        default: // full-band noise at up to +12 dB
            for (int i = 0; i < n; ++i)
                for (int ch = 0; ch < 2; ++ch)
                    buffer.setSample (ch, i, 8.0f * (random.nextFloat() - 0.5f));
            break;
    }
    return buffer;
}
} // namespace

TEST (LookaheadLimiter, OutputNeverPassesTheCeilingAtTheShortestRelease)
{
    const float ceilingDb = -3.0f;
    // 0.01 dB of slack for rounding.
    const float ceiling = juce::Decibels::decibelsToGain (ceilingDb + 0.01f);

    for (const double rate : { 44100.0, 48000.0, 96000.0 })
        for (int kind = 0; kind < 4; ++kind)
        {
            LookaheadLimiter limiter;
            limiter.setThreshold (juce::Decibels::decibelsToGain (ceilingDb));
            // 0.1 ms, so the gain recovers quickly between peaks and has to be pulled down afresh
            // for the next one.
            limiter.setRelease (0.1f);
            limiter.prepare ({ rate, 512, 2 });

            auto buffer = hotSignal (kind, rate);
            // Blocks of 333 put the block edges at shifting places relative to the peaks and the
            // window.
            SignalTools::processInBlocks (limiter, buffer, 333);
            EXPECT_LE (buffer.getMagnitude (0, buffer.getNumSamples()), ceiling) << "signal " << kind << " at " << rate;
        }
}

TEST (LookaheadLimiter, BelowTheThresholdTheOutputIsTheInputDelayedByTheWindow)
{
    for (const double rate : { 44100.0, 96000.0, 192000.0 })
    {
        LookaheadLimiter limiter;
        limiter.setThreshold (1.0f);
        limiter.prepare ({ rate, 512, 2 });
        const int w = limiter.getWindow();
        // 1.5 ms: 66 samples at 44.1 kHz, 144 at 96 kHz and 288 at 192 kHz.
        EXPECT_EQ (w, juce::roundToInt (0.0015 * rate));

        juce::AudioBuffer<float> buffer (2, 4096);
        juce::Random random (3);
        // Noise within +-0.9 stays under the threshold of 1.
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 4096; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 1.8f - 0.9f);
        const auto input = buffer;
        // Blocks of 100 are longer than the window at 44.1 kHz and shorter at the higher rates, so
        // both arrangements are covered.
        SignalTools::processInBlocks (limiter, buffer, 100);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 4096; ++i)
                ASSERT_EQ (buffer.getSample (ch, i), i < w ? 0.0f : input.getSample (ch, i - w)) << i;
    }
}

TEST (LookaheadLimiter, DenormalCoefficientsAreReplaced)
{
    // 0.01^(1/0.05) = 1e-40 and exp (-1/0.0109) = 1.5e-40 are denormal.
    LookaheadLimiter::PowerCoefficient power;
    power.setRate (44100.0);
    // Times are in seconds, so this is 0.05 of a sample.
    power.setTime (0.05 / 44100.0);
    EXPECT_FLOAT_EQ (power.get(), 0.009f);
    // One whole sample gives 0.01^1 = 0.01, an ordinary value that must come through unreplaced.
    power.setTime (1.0 / 44100.0);
    EXPECT_FLOAT_EQ (power.get(), 0.01f);

    LookaheadLimiter::ExpCoefficient exponential;
    exponential.setRate (44100.0);
    exponential.setTime (0.0109 / 44100.0);
    EXPECT_FLOAT_EQ (exponential.get(), 0.97f);
    // 0.1 s is 4410 samples, a normal coefficient of about 0.99977, so the replacement must not
    // touch it.
    exponential.setTime (0.1);
    EXPECT_FLOAT_EQ (exponential.get(), static_cast<float> (std::exp (-1.0 / 4410.0)));
}

TEST (LimiterFxEngine, ReportsItsWindowAndDelaysTheSignalWhetherOnOrOff)
{
    // The delay has to stay when the limiter is switched off, or the signal would shift in time
    // against the latency the unit reports.
    for (const bool power : { true, false })
    {
        EngineRig rig (48000.0, 512);
        rig.fxData.limiter.power = power;
        rig.fxData.limiter.threshold.base = 1.0f; // 0 dB
        auto unit = createEffectUnit (30, &rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (*unit);
        // 1.5 ms at 48 kHz.
        ASSERT_EQ (unit->getLatencySamples(), 72);

        juce::AudioBuffer<float> buffer (2, 2048);
        SignalTools::fillImpulse (buffer);
        // Half scale stays below the 0 dB threshold, so the impulse must come out at its full 0.5
        // with the power on as well.
        buffer.applyGain (0.5f);
        SignalTools::processInBlocks (*unit, buffer, 512);
        EXPECT_EQ (SignalTools::peakIndex (buffer, 0), 72) << power;
        EXPECT_FLOAT_EQ (buffer.getSample (0, 72), 0.5f) << power;
    }
}

TEST (LimiterFxEngine, InputGainDrivesIntoTheCeiling)
{
    EngineRig rig (48000.0, 512);
    rig.fxData.limiter.threshold.base = 0.5f; // -3 dB
    rig.fxData.limiter.inputGain.base = 1.0f; // +12 dB
    rig.fxData.limiter.release.base = 0.0f;   // 0.1 ms
    auto unit = createEffectUnit (30, &rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (*unit);

    // The sine's -6 dB plus 12 dB of input gain is +6 dB, 9 dB above the ceiling.
    rig.runSine (*unit, 100.0, 100, 0.5f);
    const float peak = rig.output.getMagnitude (0, rig.output.getNumSamples());
    EXPECT_LE (peak, juce::Decibels::decibelsToGain (-2.99f));
    // The lower bound catches a limiter that takes off more than it needs to, or an input gain
    // that is not applied.
    EXPECT_GT (peak, juce::Decibels::decibelsToGain (-3.2f));
}
