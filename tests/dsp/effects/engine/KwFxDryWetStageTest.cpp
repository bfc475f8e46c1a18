#include "dsp/effects/engine/KwFxDryWetStage.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{
using Rule = KwFxDryWetStage::MixingRule;

struct StageRig
{
    explicit StageRig (int maximumLatency = 0, int storageLength = 100) : stage (maximumLatency), storage (2, storageLength)
    {
        storage.clear();
        stage.setDryStorage (juce::dsp::AudioBlock<float> (storage));
        stage.setRampTime (0.0);
        stage.prepare ({ 48000.0, 64, 2 });
    }

    // Pushes dry samples d (i) = i and mixes them into wet samples of 1000.
    void run (int start, int length, juce::AudioBuffer<float>& out)
    {
        juce::AudioBuffer<float> dry (2, length);
        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < length; ++i)
            {
                dry.setSample (ch, i, static_cast<float> (start + i));
                out.setSample (ch, i, 1000.0f);
            }

        stage.pushDrySamples (juce::dsp::AudioBlock<const float> (dry));
        stage.mixWetSamples (juce::dsp::AudioBlock<float> (out).getSubBlock (0, (size_t) length));
    }

    KwFxDryWetStage stage;
    juce::AudioBuffer<float> storage;
};
} // namespace

TEST (KwFxDryWetStage, MixingRulesGiveTheDryAndWetGains)
{
    const double halfPi = juce::MathConstants<double>::halfPi;
    const double m = 0.3;
    struct Case { Rule rule; double dry; double wet; };
    const Case cases[] {
        { Rule::linear, 1.0 - m, m },
        { Rule::balanced, 2.0 * 0.5, 2.0 * m },
        { Rule::sin3dB, std::sin ((1.0 - m) * halfPi), std::sin (m * halfPi) },
        { Rule::sin4p5dB, std::pow (std::sin ((1.0 - m) * halfPi), 1.5), std::pow (std::sin (m * halfPi), 1.5) },
        { Rule::sin6dB, std::pow (std::sin ((1.0 - m) * halfPi), 2.0), std::pow (std::sin (m * halfPi), 2.0) },
        { Rule::squareRoot3dB, std::sqrt (1.0 - m), std::sqrt (m) },
        { Rule::squareRoot4p5dB, std::pow (1.0 - m, 0.75), std::pow (m, 0.75) },
        { static_cast<Rule> (42), 0.5, m },
    };

    for (const auto& c : cases)
    {
        KwFxDryWetStage stage;
        stage.setMixingRule (c.rule);
        stage.setWetMixProportion (static_cast<float> (m));
        EXPECT_NEAR (stage.getDryGainTarget(), c.dry, 1.0e-6) << static_cast<int> (c.rule);
        EXPECT_NEAR (stage.getWetGainTarget(), c.wet, 1.0e-6) << static_cast<int> (c.rule);
    }

    KwFxDryWetStage half;
    half.setMixingRule (Rule::squareRoot3dB);
    half.setWetMixProportion (0.5f);
    EXPECT_FLOAT_EQ (half.getDryGainTarget(), std::sqrt (0.5f));
    EXPECT_FLOAT_EQ (half.getWetGainTarget(), std::sqrt (0.5f));
}

TEST (KwFxDryWetStage, StoredDrySamplesWrapAroundTheHandedStorage)
{
    StageRig rig; // 100 samples of storage, blocks of 64 wrap around its end
    rig.stage.setMixingRule (Rule::linear);
    rig.stage.setWetMixProportion (0.25f);
    rig.stage.reset();

    juce::AudioBuffer<float> out (2, 64);
    for (int block = 0; block < 5; ++block)
    {
        rig.run (block * 64, 64, out);
        for (int i : { 0, 35, 36, 63 })
            EXPECT_FLOAT_EQ (out.getSample (1, i), 0.25f * 1000.0f + 0.75f * static_cast<float> (block * 64 + i))
                << block << " " << i;
    }
}

TEST (KwFxDryWetStage, WetLatencyDelaysTheDrySamples)
{
    StageRig rig (16);
    rig.stage.setMixingRule (Rule::linear);
    rig.stage.setWetMixProportion (0.0f);
    rig.stage.setWetLatency (5.0f);
    rig.stage.reset();

    juce::AudioBuffer<float> out (2, 64);
    rig.run (0, 64, out);
    EXPECT_FLOAT_EQ (out.getSample (0, 4), 0.0f);
    EXPECT_FLOAT_EQ (out.getSample (0, 6), 1.0f);
    EXPECT_FLOAT_EQ (out.getSample (0, 40), 35.0f);
}

TEST (KwFxDryWetStage, GainChangesRampOverTheRampTime)
{
    StageRig rig;
    rig.stage.setMixingRule (Rule::linear);
    rig.stage.setRampTime (0.001); // 48 samples at 48 kHz
    rig.stage.setWetMixProportion (0.0f);
    rig.stage.reset();
    rig.stage.setWetMixProportion (1.0f);

    juce::AudioBuffer<float> out (2, 64);
    rig.run (0, 64, out);
    EXPECT_NEAR (out.getSample (0, 23), 0.5f * 1000.0f + 0.5f * 23.0f, 1.0f);
    EXPECT_FLOAT_EQ (out.getSample (0, 47), 1000.0f);
    EXPECT_FLOAT_EQ (out.getSample (0, 63), 1000.0f);
}
