/*
 * Checks stereo width as a pair of gains on mid and side, first on the bare unit and then in the
 * utility engine, which adds gain and pan and takes its settings from a data record. Noise goes
 * in, a copy of it is kept, and the expected output is worked out from that copy sample by sample.
 */
#include "dsp/effects/units/utility/WidthUnit.h"
#include "dsp/effects/units/utility/UtilityFxEngine.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
// The fixed seed gives the same noise on every call, so a failure can be repeated.
juce::AudioBuffer<float> noisePair (int length)
{
    juce::AudioBuffer<float> buffer (2, length);
    juce::Random random (11);
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < length; ++i)
            buffer.setSample (ch, i, random.nextFloat() - 0.5f);
    return buffer;
}
} // namespace

TEST (WidthUnit, MidAndSideFollowTheWidth)
{
    // e: expected mid gain and side gain (mid = (L + R) / 2, side = (L - R) / 2).
    struct Case { float e, mid, side; };
    // Side gain over mid gain equals the width in each case. At 2 both are also scaled down so
    // that they still add up to 2: 2/3 and 4/3.
    const Case cases[] { { 1.0f, 1.0f, 1.0f }, { 0.0f, 1.0f, 0.0f }, { 0.5f, 1.0f, 0.5f }, { 2.0f, 2.0f / 3.0f, 4.0f / 3.0f } };

    for (const auto& c : cases)
    {
        WidthUnit unit;
        // Set before prepare(), so the comparison can start at sample 0 without a ramp from
        // another width.
        unit.setWidth (c.e);
        unit.prepare ({ 48000.0, 512, 2 });
        auto buffer = noisePair (1000);
        const juce::AudioBuffer<float> input (buffer);
        SignalTools::processInBlocks (unit, buffer, 100);

        for (int i = 0; i < 1000; ++i)
        {
            const float l = input.getSample (0, i), r = input.getSample (1, i);
            // Left is mid plus side, right is mid minus side. With l = 0.4 and r = 0.2, width 0
            // gives 0.3 on both, and width 2 gives about 0.333 and 0.067.
            const float m = c.mid * 0.5f * (l + r), s = c.side * 0.5f * (l - r);
            EXPECT_NEAR (buffer.getSample (0, i), m + s, 1e-6f) << c.e;
            EXPECT_NEAR (buffer.getSample (1, i), m - s, 1e-6f) << c.e;
        }
    }
}

TEST (WidthUnit, ReachesANewWidthWithinOneUpdateAndPassesOneChannel)
{
    WidthUnit unit;
    unit.prepare ({ 48000.0, 512, 2 });
    unit.setWidth (0.0f);
    auto buffer = noisePair (512);
    juce::dsp::AudioBlock<float> block (buffer);
    unit.process (juce::dsp::ProcessContextReplacing<float> (block));
    // The 1 ms ramp (48 samples) is over by the first 64-sample update.
    for (int i = 0; i < 512; ++i)
        EXPECT_FLOAT_EQ (buffer.getSample (0, i), buffer.getSample (1, i));

    auto mono = noisePair (64);
    const juce::AudioBuffer<float> input (mono);
    // Wraps only the first channel of the pair. The width is still 0 here, yet a single channel
    // has no side to remove and must pass bit for bit.
    juce::dsp::AudioBlock<float> one (mono.getArrayOfWritePointers(), 1, 64);
    unit.process (juce::dsp::ProcessContextReplacing<float> (one));
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (mono.getSample (0, i), input.getSample (0, i));
}

TEST (UtilityFxEngine, GainPanAndWidthFromTheRecord)
{
    using namespace FxParamMapping;
    EXPECT_FLOAT_EQ (utilityWidth (0.5f), 1.0f);
    EXPECT_FLOAT_EQ (utilityWidth (1.0f), 2.0f);

    struct Case { float gain, pan, width, left, right; bool mono; };
    const float plus6 = juce::Decibels::decibelsToGain (6.0f);
    // Pan turns down only the channel it moves away from: at 0.75 the left gain is 0.5 and the
    // right stays at 1.
    const Case cases[] {
        { 0.5f, 0.5f, 0.5f, 1.0f, 1.0f, false },       // neutral
        { 0.75f, 0.5f, 0.5f, plus6, plus6, false },    // +6 dB
        { 0.5f, 0.0f, 0.5f, 1.0f, 0.0f, false },       // hard left
        { 0.5f, 0.75f, 0.5f, 0.5f, 1.0f, false },      // half right
        { 0.5f, 0.5f, 0.0f, 1.0f, 1.0f, true },        // mono
    };

    for (const auto& c : cases)
    {
        EngineRig rig;
        auto& r = rig.fxData.utility;
        r.gain.base = c.gain;
        r.pan.base = c.pan;
        r.width.base = c.width;
        UtilityFxEngine unit (&rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (unit);

        auto buffer = noisePair (512);
        const juce::AudioBuffer<float> input (buffer);
        juce::dsp::AudioBlock<float> block (buffer);
        unit.process (juce::dsp::ProcessContextReplacing<float> (block));

        // The gains must have settled by sample 100; what comes before is left unchecked.
        for (int i = 100; i < 512; ++i)
        {
            float l = input.getSample (0, i), rr = input.getSample (1, i);
            // Width 0 puts the average of both channels on each of them, and the gains for level
            // and pan apply to that average.
            if (c.mono)
                l = rr = 0.5f * (l + rr);
            EXPECT_NEAR (buffer.getSample (0, i), c.left * l, 1e-5f) << c.gain << " " << c.pan << " " << c.width;
            EXPECT_NEAR (buffer.getSample (1, i), c.right * rr, 1e-5f) << c.gain << " " << c.pan << " " << c.width;
        }
    }
}
