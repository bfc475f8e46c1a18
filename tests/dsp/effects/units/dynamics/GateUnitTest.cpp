/*
 * Checks the noise gate as a bare unit and inside its engine, unit type 28. Steady levels on
 * either side of the threshold show the closed and open gain, and a sample-by-sample run times the
 * movement between them. The engine tests cover the ratio knob's closed end and the levels queued
 * for a display. Phase is passed along between calls so that successive sines join without a jump.
 */
#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/units/dynamics/GateUnit.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;

juce::AudioBuffer<float> sine (float levelDb, int n, double& phase)
{
    // fillSine continues from phase and the caller keeps it, so the next call carries on where
    // this one ended.
    juce::AudioBuffer<float> buffer (2, n);
    SignalTools::fillSine (buffer, 1000.0, rate, juce::Decibels::decibelsToGain (levelDb), phase);
    return buffer;
}

/** Runs a stereo sine of the level through the gate one sample at a time and returns the
    gain (in dB) after each sample. */
std::vector<float> gainsInDb (GateUnit& gate, float levelDb, int n, double& phase)
{
    auto buffer = sine (levelDb, n, phase);
    std::vector<float> gains;
    for (int i = 0; i < n; ++i)
    {
        // A one-sample block at offset i, because getLastGain() can only be read between process
        // calls.
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) i, 1);
        gate.process (juce::dsp::ProcessContextReplacing<float> (block));
        gains.push_back (SignalTools::decibels (gate.getLastGain()));
    }
    return gains;
}

int firstIndex (const std::vector<float>& values, const std::function<bool (float)>& test)
{
    // Returns -1 when nothing passes, which fails the time checks that use it.
    for (size_t i = 0; i < values.size(); ++i)
        if (test (values[i]))
            return static_cast<int> (i);
    return -1;
}
} // namespace

TEST (GateUnit, BelowTheThresholdTheGainReachesTheRangeAboveItUnity)
{
    struct Case { float rangeDb, levelDb, gainDb; };
    // The threshold is -30 dB. The first two levels lie below it and must be turned down by the
    // full range, whatever their distance from it; the last two lie above and must pass unchanged,
    // even with a range of -100 dB.
    const Case cases[] { { -40.0f, -40.0f, -40.0f }, { -20.0f, -45.0f, -20.0f }, { -40.0f, -10.0f, 0.0f }, { -100.0f, -5.0f, 0.0f } };

    for (const auto& c : cases)
    {
        GateUnit gate;
        gate.setThreshold (juce::Decibels::decibelsToGain (-30.0f));
        gate.setRange (c.rangeDb);
        gate.setAttack (5.0f);
        gate.setRelease (20.0f);
        gate.prepare ({ rate, 512, 2 });

        double phase = 0.0;
        auto buffer = sine (c.levelDb, 48000, phase);
        const auto input = buffer;
        SignalTools::processInBlocks (gate, buffer, 512);
        // Output over input, so attenuation is negative, like the range.
        const float gain = SignalTools::decibels (SignalTools::rms (buffer, 0, 24000) / SignalTools::rms (input, 0, 24000));
        EXPECT_NEAR (gain, c.gainDb, 0.05f) << c.rangeDb << " " << c.levelDb;
    }
}

TEST (GateUnit, FullRangeOrAnInfiniteRatioGiveExactSilence)
{
    // 0.9999 sits next to the knob's end and shows that silence is tied to the exact end position,
    // not merely to a large ratio.
    for (const float ratioKnob : { 1.0f, 0.9999f })
    {
        EngineRig rig;
        rig.fxData.gate.ratio.base = ratioKnob;
        rig.fxData.gate.threshold.base = 0.5f; // -30 dB
        auto unit = createEffectUnit (28, &rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (*unit);
        // The closing gate signal reaches exactly 1 (the range exactly -100 dB) in about 17
        // of its time constants (227 ms here).
        rig.runSine (*unit, 1000.0, 500, juce::Decibels::decibelsToGain (-50.0f));

        const float peak = rig.output.getMagnitude (0, rig.output.getNumSamples());
        // Just below the end, -50 dB of input less about 100 dB is still some 3e-8, which a float
        // holds as non-zero.
        if (ratioKnob == 1.0f)
            EXPECT_EQ (peak, 0.0f) << "Inf";
        else
            EXPECT_GT (peak, 0.0f) << "just below Inf the range is about -100 dB, not closed";
    }

    // The two ends of the ratio mapping: full range at 1, no reduction at 0.
    EXPECT_FLOAT_EQ (FxParamMapping::gateRangeDb (1.0f), -100.0f);
    EXPECT_FLOAT_EQ (FxParamMapping::gateRangeDb (0.0f), 0.0f);
}

TEST (GateUnit, OpensInItsAttackAndClosesInItsReleaseTime)
{
    // The gain covers 63 % of its way in dB in the set time, plus the detector's few ms.
    // Different times, so an attack and release taken the wrong way round show.
    const float attackMs = 100.0f, releaseMs = 400.0f;
    GateUnit gate;
    gate.setRange (-40.0f);
    gate.setAttack (attackMs);
    gate.setRelease (releaseMs);
    gate.prepare ({ rate, 512, 2 });
    double phase = 0.0;

    gate.setThreshold (juce::Decibels::decibelsToGain (-30.0f));
    // Two seconds below the threshold close the gate fully before the opening is timed. The gains
    // of this run are not needed.
    gainsInDb (gate, -40.0f, 96000, phase);
    const auto opening = gainsInDb (gate, -10.0f, 96000, phase);
    // 63.2 % of the way from -40 dB up to 0 is -14.7 dB.
    const int open = firstIndex (opening, [] (float dB) { return dB >= -40.0f * (1.0f - 0.632f); });
    EXPECT_NEAR (open / rate * 1000.0, attackMs, 0.1 * attackMs);

    // Raised to just under the -10 dB the detector has been following. The detector then falls
    // only 2 dB before the gate starts to close, instead of 20 dB, so its delay adds little to the
    // measured time.
    gate.setThreshold (juce::Decibels::decibelsToGain (-12.0f));
    // Two seconds are five release times, enough for the gain to pass the mark.
    const auto closing = gainsInDb (gate, -40.0f, 96000, phase);
    // 63.2 % of the way down is -25.3 dB.
    const int close = firstIndex (closing, [] (float dB) { return dB <= -40.0f * 0.632f; });
    EXPECT_NEAR (close / rate * 1000.0, releaseMs, 0.1 * releaseMs);
}

TEST (GateFxEngine, QueuesLevelsForTheDisplay)
{
    EngineRig rig (48000.0, 512);
    auto unit = createEffectUnit (28, &rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (*unit);
    rig.runSine (*unit, 1000.0, 8, 0.5f);

    std::vector<float> levels;
    rig.fxData.gate.displayLevels.moveOut (levels);
    // 8 blocks of 512 samples give one level per 512.
    ASSERT_EQ (levels.size(), 8u);
    EXPECT_NEAR (levels.back(), 0.5f, 0.01f);
    EXPECT_NEAR (rig.fxData.gate.displayLevelValue.load(), 0.0f, 1.0e-3f);
}
