/*
 * Tests sample-rate reduction on the bare unit, then the whole lo-fi engine, unit type 20. The
 * unit tests feed a ramp and look at how long values are held. The engine tests set knobs in the
 * shared record or the property tree, run blocks through an EngineRig, and read back either the
 * display fields or the quantised output. Settings written to the record go in before the unit is
 * created and connected.
 */
#include "dsp/effects/parts/FxParamMapping.h"
#include "dsp/effects/units/distortion/SampleHoldUnit.h"
#include "dsp/effects/units/createEffectUnit.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
/** A rising ramp (every sample its own value) on both channels. */
juce::AudioBuffer<float> ramp (int n)
{
    // Neighbouring samples differ, so two equal outputs in a row can only mean a held value.
    juce::AudioBuffer<float> buffer (2, n);
    for (int i = 0; i < n; ++i)
        for (int ch = 0; ch < 2; ++ch)
            buffer.setSample (ch, i, static_cast<float> (i) * 1.0e-4f);
    return buffer;
}
} // namespace

TEST (SampleHoldUnit, HoldRateTakesANewSampleEveryFullRateOverRSamples)
{
    struct Case { int rate, every; };
    for (const auto& c : { Case { 44100, 1 }, Case { 22050, 2 }, Case { 11025, 4 }, Case { 4410, 10 }, Case { 4900, 9 } })
    {
        SampleHoldUnit unit;
        unit.setRate (c.rate);
        unit.prepare ({ 44100.0, 512, 2 });

        auto buffer = ramp (8820);
        const auto input = buffer;
        // 300 is no multiple of 9, so in the last case holds must carry across block edges.
        SignalTools::processInBlocks (unit, buffer, 300);

        // Every output is an input taken at or before its time, held for whole runs of the
        // same length (the first run may be shorter); both channels at the same instants.
        std::vector<int> runs { 1 };
        for (int i = 1; i < 8820; ++i)
        {
            ASSERT_EQ (buffer.getSample (1, i), buffer.getSample (0, i)) << i;
            ASSERT_LE (buffer.getSample (0, i), input.getSample (0, i));
            if (buffer.getSample (0, i) == buffer.getSample (0, i - 1))
                ++runs.back();
            else
            {
                ASSERT_EQ (buffer.getSample (0, i), input.getSample (0, i)) << "a new value is the current input";
                runs.push_back (1);
            }
        }

        ASSERT_GE (runs.size(), 3u) << c.rate;
        // The first run may be short and the last is cut off by the end of the buffer, so only
        // those between are measured. At 4410 Hz each must be 44100 / 4410 = 10 samples long.
        for (size_t r = 1; r + 1 < runs.size(); ++r)
            ASSERT_EQ (runs[r], c.every) << c.rate << " run " << r;
    }
}

TEST (SampleHoldUnit, FullRateIsTransparentAndRatesHoldAtLeastOneHertz)
{
    SampleHoldUnit unit;
    // A rate of 0 would mean an endless hold; the unit treats it as 1 Hz.
    unit.setRate (0);
    unit.prepare ({ 44100.0, 512, 2 });
    auto buffer = ramp (44100);
    const auto input0 = buffer;
    SignalTools::processInBlocks (unit, buffer, 512);
    EXPECT_EQ (buffer.getSample (0, 44098), 0.0f) << "1 Hz holds the first sample for a second";
    // The new value arrives at index 44099, not 44100, because the first run is one sample short
    // of a full hold.
    EXPECT_EQ (buffer.getSample (0, 44099), input0.getSample (0, 44099));

    unit.setRate (44100);
    // The unit stays prepared from the 1 Hz run, so it is reset before the full-rate check.
    unit.reset();
    auto passed = ramp (1000);
    const auto input = passed;
    SignalTools::processInBlocks (unit, passed, 64);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (passed.getSample (1, i), input.getSample (1, i));
}

TEST (LofiFxEngine, DisplayFieldsFollowTheSettings)
{
    EngineRig rig (48000.0, 512);
    auto& record = rig.fxData.lofi;
    record.displayChanged = false;
    auto unit = createEffectUnit (20, &rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (*unit);
    // Connecting alone has to fill in the display fields, before a block has run. 65535 is 2^16 -
    // 1, the top level at 16 bits.
    EXPECT_EQ (record.displaySampleRate.load(), 44100);
    EXPECT_EQ (record.displayLevelCount.load(), 65535);

    // The flag is lowered by hand, as a display would do after reading, so that a later rise can
    // only come from the blocks run next.
    record.displayChanged = false;
    rig.runSine (*unit, 1000.0, 2);
    EXPECT_FALSE (record.displayChanged.load()) << "unchanged settings raise no flag";

    rig.fxTree.setProperty ("F_E0_c0", 0.5f, nullptr);
    rig.fxTree.setProperty ("F_E0_d0", 0.25f, nullptr);
    rig.runSine (*unit, 1000.0, 1);
    EXPECT_TRUE (record.displayChanged.load());
    // The rate knob is exponential from 100 to 44101 Hz, so its middle is the geometric mean of
    // the two, about 2100 Hz.
    EXPECT_EQ (record.displaySampleRate.load(), juce::roundToInt (std::sqrt (100.0 * 44101.0)));
    EXPECT_EQ (record.displayLevelCount.load(), (1 << 4) - 1); // floor (15.5 x 0.25 + 1) = 4 bits
}

TEST (LofiFxEngine, ReducesRateThenBits)
{
    // 11025 Hz at 44.1 kHz holds every value for 4 samples; 3 bits give multiples of 1/7.
    EngineRig rig (44100.0, 512);
    // Inverse of the knob's exponential curve: ln (110.25) / ln (441.01) = 0.772 gives 11025 Hz.
    rig.fxData.lofi.sampleRate.base = std::log (11025.0f / 100.0f) / std::log (44101.0f / 100.0f);
    // 15.5 x knob + 1 is 3.5 here, floored to 3 bits. Aiming at the middle of the step keeps float
    // rounding from tipping it to a neighbour.
    rig.fxData.lofi.bitDepth.base = 2.5f / 15.5f;
    rig.fxData.lofi.mode = 2;
    auto unit = createEffectUnit (20, &rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (*unit);
    ASSERT_EQ (rig.fxData.lofi.displaySampleRate.load(), 11025);
    ASSERT_EQ (rig.fxData.lofi.displayLevelCount.load(), 7);

    rig.runSine (*unit, 300.0, 20, 0.9f);
    for (int i = 0; i < 512; ++i)
    {
        // 3 bits give 2^3 - 1 = 7 levels per unit, so a quantised sample times 7 must be a whole
        // number.
        const float sevenths = rig.output.getSample (0, i) * 7.0f;
        ASSERT_NEAR (sevenths, std::round (sevenths), 5.0e-3f) << i;
    }
}

TEST (LofiFxEngine, QualityLowersTheSignalIntoTheQuantiserAndRaisesItAfter)
{
    // Quality 0 is 24 dB of headroom: at 8 bits the steps grow from 1/255 to 10^1.2/255,
    // while at 16 bits the level stays the input's (the gains cancel).
    const float headroom = juce::Decibels::decibelsToGain (24.0f);
    // The gain of 24 dB is 15.85, so the expected steps are about 0.062 at 8 bits and 0.00024 at
    // 16.
    struct Case { float bitKnob; float step; };
    for (const auto& c : { Case { 7.0f / 15.5f, headroom / 255.0f }, Case { 1.0f, headroom / 65535.0f } })
    {
        EngineRig rig (44100.0, 512);
        rig.fxData.lofi.bitDepth.base = c.bitKnob;
        rig.fxData.lofi.quality.base = 0.0f;
        rig.fxData.lofi.mode = 2;
        auto unit = createEffectUnit (20, &rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (*unit);

        rig.runSine (*unit, 300.0, 20, 0.9f);
        float largestError = 0.0f;
        for (int i = 0; i < 512; ++i)
        {
            const float out = rig.output.getSample (0, i);
            largestError = juce::jmax (largestError, std::abs (out - rig.input.getSample (0, i)));
            ASSERT_NEAR (out / c.step, std::round (out / c.step), 0.01f) << c.bitKnob << " sample " << i;
        }
        // Rounding to the nearest step errs by half a step at most; the rest is tolerance.
        // Comparing equal indices also requires that the engine adds no delay.
        EXPECT_LE (largestError, 0.5f * c.step + 1.0e-3f) << c.bitKnob;
        // Had the level not been raised again, the 0.9 sine would come out near 0.9 / 15.85 =
        // 0.057.
        EXPECT_GT (rig.output.getMagnitude (0, 0, 512), 0.8f) << c.bitKnob;
    }
}
