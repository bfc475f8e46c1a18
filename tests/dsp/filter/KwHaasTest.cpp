#include "dsp/filter/KwHaas.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
/** Feeds the stage a rising ramp (sample i holds i), so the delay of any output sample is
    the input minus the output: linear interpolation is exact on a ramp. */
struct HaasRig
{
    explicit HaasRig (double sampleRateToUse = 48000.0, int channels = 2, int blockSize = 512)
        : sampleRate (sampleRateToUse), buffer (channels, blockSize), input (channels, blockSize)
    {
        haas.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) channels });
    }

    void runRamp (double seconds)
    {
        const int blocks = juce::roundToInt (seconds * sampleRate / buffer.getNumSamples());

        for (int b = 0; b < blocks; ++b)
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i, counter += 1.0f)
                for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                    buffer.setSample (channel, i, counter);

            input.makeCopyOf (buffer, true);
            process();
        }
    }

    void process()
    {
        juce::dsp::AudioBlock<float> block (buffer);
        haas.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    /** Delay in samples of the last sample of the last block. */
    float delay (int channel) const
    {
        const int last = buffer.getNumSamples() - 1;
        return input.getSample (channel, last) - buffer.getSample (channel, last);
    }

    double sampleRate;
    KwHaas haas;
    juce::AudioBuffer<float> buffer, input;
    float counter = 0.0f;
};

// The glide's time constant, 1 / (2 pi 0.13 Hz).
const double glideSeconds = 1.0 / (juce::MathConstants<double>::twoPi * 0.13);
} // namespace

TEST (KwHaas, SettledDelaysFollowTheControl)
{
    struct Case { float control; float leftSeconds; float rightSeconds; };
    const Case cases[] { { 0.0f, 0.04f, 0.0f }, { 0.25f, 0.02f, 0.0f }, { 0.5f, 0.0f, 0.0f },
                         { 0.75f, 0.0f, 0.02f }, { 1.0f, 0.0f, 0.04f } };

    for (const auto& c : cases)
    {
        HaasRig rig;
        rig.haas.setHaas (c.control);
        EXPECT_FLOAT_EQ (rig.haas.getDelayTarget (0), c.leftSeconds * 48000.0f) << c.control;
        EXPECT_FLOAT_EQ (rig.haas.getDelayTarget (1), c.rightSeconds * 48000.0f) << c.control;

        rig.runRamp (15.0); // about twelve glide time constants: settled on the target itself
        EXPECT_NEAR (rig.delay (0), c.leftSeconds * 48000.0f, 0.1f) << c.control;
        EXPECT_NEAR (rig.delay (1), c.rightSeconds * 48000.0f, 0.1f) << c.control;
    }
}

TEST (KwHaas, CentreReturnsTheSampleWrittenInTheSameStep)
{
    HaasRig rig;
    rig.haas.setHaas (0.5f);
    rig.runRamp (0.1);

    for (int i : { 0, 17, 511 })
        EXPECT_EQ (rig.buffer.getSample (0, i), rig.input.getSample (0, i)) << i;
}

TEST (KwHaas, DelayGlidesWithItsTimeConstantAndEachSideFromWhereItStands)
{
    HaasRig rig;
    rig.haas.setHaas (0.0f);
    rig.runRamp (glideSeconds);
    EXPECT_NEAR (rig.delay (0), 1920.0f * (1.0f - std::exp (-1.0f)), 25.0f);
    EXPECT_EQ (rig.delay (1), 0.0f);

    rig.runRamp (15.0);
    EXPECT_NEAR (rig.delay (0), 1920.0f, 0.1f);

    // From 0 to 1: the left side glides down from 1920, the right one up from 0.
    rig.haas.setHaas (1.0f);
    rig.runRamp (glideSeconds);
    EXPECT_NEAR (rig.delay (0), 1920.0f * std::exp (-1.0f), 25.0f);
    EXPECT_NEAR (rig.delay (1), 1920.0f * (1.0f - std::exp (-1.0f)), 25.0f);
}

TEST (KwHaas, ResetRestartsTheGlideButKeepsTheLines)
{
    HaasRig rig;
    rig.haas.setHaas (0.0f);
    rig.runRamp (15.0);

    rig.haas.reset();
    rig.buffer.clear();
    rig.process();

    // The read position starts again near 0, between the new zeros and the ramp written before.
    EXPECT_GT (rig.buffer.getSample (0, 0), 0.0f);
    EXPECT_LT (rig.buffer.getSample (0, 511), rig.buffer.getSample (0, 0));
}

TEST (KwHaas, MonoUsesTheLeftDelayAndFurtherChannelsPassUnchanged)
{
    HaasRig mono (48000.0, 1);
    mono.haas.setHaas (0.0f);
    mono.runRamp (15.0);
    EXPECT_NEAR (mono.delay (0), 1920.0f, 0.1f);

    HaasRig wide (48000.0, 4);
    wide.haas.setHaas (1.0f);
    wide.runRamp (15.0);
    EXPECT_EQ (wide.delay (0), 0.0f);
    EXPECT_NEAR (wide.delay (1), 1920.0f, 0.1f);
    EXPECT_EQ (wide.delay (2), 0.0f);
    EXPECT_EQ (wide.delay (3), 0.0f);
}

TEST (KwHaas, ReadsStayInsideTheLineWhateverTheTargets)
{
    // Targets set at 192 kHz (7680 samples) and kept through a prepare at 22.05 kHz, whose
    // line holds 1102 samples of delay: the read position stops at the line's end.
    HaasRig rig (192000.0);
    rig.haas.setHaas (0.0f);
    rig.haas.prepare ({ 22050.0, 512, 2 });
    rig.sampleRate = 22050.0;

    AllocationCounter allocations;
    rig.runRamp (10.0);
    EXPECT_EQ (allocations.count(), 0u);
    EXPECT_NEAR (rig.delay (0), 1102.0f, 0.1f);

    // Controls outside 0..1 act as the nearest end; one that is not a number as 0.
    for (float control : { -5.0f, 7.0f, std::numeric_limits<float>::quiet_NaN() })
    {
        rig.haas.setHaas (control);
        EXPECT_TRUE (std::isfinite (rig.haas.getDelayTarget (0)) && std::isfinite (rig.haas.getDelayTarget (1)));
        EXPECT_LE (rig.haas.getDelayTarget (0) + rig.haas.getDelayTarget (1), 0.04f * 22050.0f + 0.01f);
    }
}
