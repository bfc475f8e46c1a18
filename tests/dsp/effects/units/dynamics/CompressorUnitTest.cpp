/*
 * Checks the compressor unit and the engine built around it, unit type 27. Square waves serve as
 * the main signal because their magnitude is constant, so output over input is the gain at that
 * instant. The local Compressor helper turns plain dB, ratio and millisecond figures into knob
 * positions and prepares the unit. The engine tests instead write the shared record before
 * connecting, then check the gains, the queue of display levels and the stored reduction.
 */
#include "dsp/effects/units/dynamics/CompressorUnit.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;

/** Knob position whose value curve (20^x - 1) / 19 gives the value. */
float positionFor (float curveValue) { return std::log (curveValue * 19.0f + 1.0f) / std::log (20.0f); }

/** A square wave of the level in dB (its detector level is constant), n samples, stereo. */
juce::AudioBuffer<float> square (float levelDb, int n, int period = 96)
{
    // The default period of 96 samples is 500 Hz at 48 kHz: 48 samples at +a, then 48 at -a. Peak
    // and RMS are both a.
    juce::AudioBuffer<float> buffer (2, n);
    const float a = juce::Decibels::decibelsToGain (levelDb);
    for (int i = 0; i < n; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i, (i / (period / 2)) % 2 == 0 ? a : -a);
    return buffer;
}

// A unit ready to run with its settings given in real units. The constructor undoes the knob
// mappings, which span ratios 1 to 10, attacks 1 to 500 ms and releases 8.5 to 1200 ms, and
// prepares the unit last.
struct Compressor
{
    Compressor (float thresholdDb, float ratio, float attackMs = 1.0f, float releaseMs = 50.0f)
    {
        unit.setThreshold (juce::Decibels::decibelsToGain (thresholdDb));
        // A ratio of 4 is 3 / 9 = 0.333 of the span, which the value curve reaches at position ln
        // (7.333) / ln (20) = 0.665.
        unit.setRatio (positionFor ((ratio - 1.0f) / 9.0f));
        unit.setAttack (positionFor ((attackMs - 1.0f) / 499.0f));
        unit.setRelease (positionFor ((releaseMs - 8.5f) / 1191.5f));
        unit.prepare ({ rate, 512, 2 });
    }

    CompressorUnit unit;
};

/** Samples from start until |gain| first crosses the target (output over input). */
int crossing (const juce::AudioBuffer<float>& in, const juce::AudioBuffer<float>& out, int start, float target, bool falling)
{
    // Divides by the input, so the signal must have no zero samples from start on; the square wave
    // has none. If the target is not crossed the result is -1, which the callers' time checks
    // reject.
    for (int i = start; i < in.getNumSamples(); ++i)
    {
        const float gain = std::abs (out.getSample (0, i) / in.getSample (0, i));
        if (falling ? gain <= target : gain >= target)
            return i - start;
    }
    return -1;
}
} // namespace

TEST (CompressorUnit, SteadyReductionOnASquareWaveFollowsThresholdAndRatio)
{
    struct Case { float thresholdDb, ratio, levelDb, reductionDb; };
    // The expected reduction is the excess over the threshold times 1 - 1 / ratio. In the first
    // case that is (-8 + 20) x 0.75 = 9 dB.
    const Case cases[] {
        { -20.0f, 4.0f, -8.0f, 9.0f }, { -30.0f, 2.0f, -10.0f, 10.0f }, { -10.0f, 10.0f, 0.0f, 9.0f },
        { 0.0f, 3.0f, 6.0f, 4.0f },
        // At and below the threshold nothing is taken.
        { -20.0f, 4.0f, -20.0f, 0.0f }, { -20.0f, 10.0f, -35.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        Compressor compressor (c.thresholdDb, c.ratio);
        ASSERT_NEAR (compressor.unit.getRatio(), c.ratio, 0.05f);
        auto buffer = square (c.levelDb, 24000);
        const auto input = buffer;
        SignalTools::processInBlocks (compressor.unit, buffer, 512);

        // Input over output, so a reduction comes out as a positive number of dB.
        const float reduction = SignalTools::decibels (SignalTools::rms (input, 0, 19200) / SignalTools::rms (buffer, 0, 19200));
        EXPECT_NEAR (reduction, c.reductionDb, 0.5f) << c.thresholdDb << " dB, " << c.ratio << ":1, " << c.levelDb << " dB";
    }
}

TEST (CompressorUnit, AttackAndReleaseCoverSixtyThreePercentInTheirTimes)
{
    // Attack: the level jumps from below the threshold to 18 dB above it (the detector takes
    // a rise at once). Release: the threshold is lifted above the level, so the gain rises
    // by its release alone (a falling level adds the detector's quarter-time fall).
    struct Case { float attackMs, releaseMs; };
    for (const auto& c : { Case { 5.0f, 100.0f }, Case { 40.0f, 400.0f } })
    {
        Compressor compressor (-20.0f, 10.0f, c.attackMs, c.releaseMs);
        // 0.1 s of quiet, one second of loud signal for the gain to settle, then two seconds for
        // the release, five times the longest one tested.
        const int loudStart = 4800, liftStart = 4800 + 48000, total = liftStart + 96000;
        auto buffer = square (-2.0f, total);
        buffer.clear (0, loudStart);
        const auto quiet = square (-40.0f, loudStart);
        for (int ch = 0; ch < 2; ++ch)
            buffer.copyFrom (ch, 0, quiet, ch, 0, loudStart);
        const auto input = buffer;

        // head and tail refer to buffer's own memory, so processing them in turn leaves the whole
        // output in buffer for crossing() to read. The split lets the threshold change exactly at
        // liftStart.
        juce::AudioBuffer<float> head (buffer.getArrayOfWritePointers(), 2, liftStart);
        SignalTools::processInBlocks (compressor.unit, head, 256);
        // 1.0 is 0 dB, above the -2 dB signal.
        compressor.unit.setThreshold (1.0f);
        juce::AudioBuffer<float> tail (buffer.getArrayOfWritePointers(), 2, liftStart, total - liftStart);
        SignalTools::processInBlocks (compressor.unit, tail, 256);

        // 16.2 dB of reduction is a gain of 0.155. Measured in linear gain, 63.2 % of the way down
        // from 1 is 0.466, and 63.2 % of the way back up is 0.689.
        const float settled = juce::Decibels::decibelsToGain (-18.0f * 0.9f); // (-2 - -20) x (1 - 1/10)
        const int attack = crossing (input, buffer, loudStart, 1.0f - 0.632f * (1.0f - settled), true);
        const int release = crossing (input, buffer, liftStart, settled + 0.632f * (1.0f - settled), false);
        EXPECT_NEAR (attack / rate * 1000.0, c.attackMs, 0.1 * c.attackMs);
        EXPECT_NEAR (release / rate * 1000.0, c.releaseMs, 0.1 * c.releaseMs);
    }
}

TEST (CompressorUnit, NanInputDoesNotFreezeTheEnvelope)
{
    Compressor compressor (-20.0f, 4.0f);
    auto buffer = square (-8.0f, 512);
    // An envelope is computed from its own previous value, so a single NaN let into it would stay
    // in all later gains.
    buffer.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());
    SignalTools::processInBlocks (compressor.unit, buffer, 512);

    auto after = square (-8.0f, 9600);
    const auto input = after;
    // The same unit goes on without a reset, so it has to recover by itself and settle at the
    // usual 9 dB.
    SignalTools::processInBlocks (compressor.unit, after, 512);
    EXPECT_TRUE (SignalTools::allFinite (after));
    EXPECT_NEAR (SignalTools::decibels (SignalTools::rms (input, 0, 4800) / SignalTools::rms (after, 0, 4800)), 9.0f, 0.5f);
}

TEST (CompressorUnit, OneLoudChannelIsDetectedOnItsNegativePeaksToo)
{
    // Left: negative pulses only; right: silent. The larger signed sample would read 0.
    Compressor compressor (-20.0f, 10.0f);
    juce::AudioBuffer<float> buffer (2, 9600);
    buffer.clear();
    // A constant -0.5 on the left is about -6 dB, 14 dB over the threshold, so 10:1 should take
    // 12.6 dB.
    for (int i = 0; i < 9600; ++i)
        buffer.setSample (0, i, -0.5f);
    SignalTools::processInBlocks (compressor.unit, buffer, 512);
    // At least 10 dB must be gone. Taking the larger signed sample would pick the silent channel's
    // 0 and leave -0.5 untouched.
    EXPECT_LT (std::abs (buffer.getSample (0, 9599)), 0.5f * juce::Decibels::decibelsToGain (-10.0f));
}

TEST (CompressorFxEngine, MakeUpOutputGainAndMixFromTheRecord)
{
    // Threshold -20 dB, ratio 3 (the default knob), a -30 dB sine stays below the threshold:
    // only the gains act on it.
    const float thresholdKnob = std::pow (40.0f / 66.0f, 1.0f / 0.7f);
    struct Case { bool makeUp; float outputKnob, mix; float gainDb; };
    // The output knob runs from -12 dB through 0 dB at the middle to +12 dB. In the last case
    // make-up and output gain are both on, yet mix 0 must return the dry signal at 0 dB.
    const Case cases[] { { false, 0.5f, 1.0f, 0.0f }, { true, 0.5f, 1.0f, 20.0f / 3.0f }, { false, 1.0f, 1.0f, 12.0f },
                         { false, 0.0f, 1.0f, -12.0f }, { true, 1.0f, 0.0f, 0.0f } };

    for (const auto& c : cases)
    {
        EngineRig rig;
        auto& record = rig.fxData.compressor;
        record.threshold.base = thresholdKnob;
        record.makeUp = c.makeUp;
        record.outputGain.base = c.outputKnob;
        record.mix.base = c.mix;
        auto unit = createEffectUnit (27, &rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (*unit);

        rig.runSine (*unit, 1000.0, 40, juce::Decibels::decibelsToGain (-30.0f));
        const float gain = SignalTools::decibels (SignalTools::rms (rig.output, 0) / SignalTools::rms (rig.input, 0));
        EXPECT_NEAR (gain, c.gainDb, 0.1f) << c.makeUp << " " << c.outputKnob << " " << c.mix;
    }
}

TEST (CompressorFxEngine, QueuesOneLevelPerFiveHundredTwelveSamplesAndStoresTheReduction)
{
    EngineRig rig (48000.0, 512);
    rig.fxData.compressor.threshold.base = std::pow (40.0f / 66.0f, 1.0f / 0.7f); // -20 dB
    auto unit = createEffectUnit (27, &rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (*unit);

    // 20 blocks of 256 samples: 10 levels; the reduction of a -8 dB square at 3:1 is 8 dB.
    auto buffer = square (-8.0f, 5120);
    SignalTools::processInBlocks (*unit, buffer, 256);

    std::vector<float> levels;
    rig.fxData.compressor.displayLevels.moveOut (levels);
    // 5120 / 512 = 10: two blocks of 256 must be gathered for one level.
    ASSERT_EQ (levels.size(), 10u);
    // The queued level is that of the input, -8 dB, not of the reduced output.
    for (const float level : levels)
        EXPECT_NEAR (level, juce::Decibels::decibelsToGain (-8.0f), 1.0e-5f);
    // The stored value is 1 - gain: 8 dB of reduction is a gain of 0.398, so about 0.602.
    EXPECT_NEAR (rig.fxData.compressor.displayLevelValue.load(), 1.0f - juce::Decibels::decibelsToGain (-8.0f), 0.02f);

    // A second read must find the queue drained, and must also empty the caller's vector of the
    // ten old levels.
    rig.fxData.compressor.displayLevels.moveOut (levels);
    EXPECT_TRUE (levels.empty());
}
