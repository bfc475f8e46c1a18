/*
 * Runs a ramped gain and JUCE's own side by side on copies of the same noise and compares the
 * samples. Both keep their ramp from block to block, so they must get the same targets and block
 * lengths in the same order. For the clipping pass, the framework's output is clipped afterwards
 * by a helper.
 */
#include "dsp/common/RampedGain.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
// Values span -30 to 30, so at unity gain about a third lie beyond the clip at 20.
juce::AudioBuffer<float> noise (int numChannels, int length, juce::Random& random)
{
    juce::AudioBuffer<float> buffer (numChannels, length);
    for (int c = 0; c < numChannels; ++c)
        for (int i = 0; i < length; ++i)
            buffer.setSample (c, i, 30.0f * (random.nextFloat() * 2.0f - 1.0f));
    return buffer;
}

// A sample that is not finite becomes 0, not a bound.
float clipped (float x)
{
    return std::isfinite (x) ? juce::jlimit (-20.0f, 20.0f, x) : 0.0f;
}
} // namespace

// The framework's gain, sample for sample, through ramps, rests at unity and elsewhere,
// bypassed blocks and blocks longer than a run of its ramp; with processClipped, that gain
// then the finite clip.
TEST (RampedGain, IsBitForBitTheFrameworksGainAndItsClip)
{
    const float targets[] { 1.0f, 1.0f, 0.5f, 0.5f, 2.0f, 1.0f, 0.0f, 1.0f };

    for (const bool clip : { false, true })
        for (const int numChannels : { 1, 2, 3 })
        {
            RampedGain ours;
            juce::dsp::Gain<float> theirs;
            ours.setRampDurationSeconds (0.01);
            theirs.setRampDurationSeconds (0.01);
            const juce::dsp::ProcessSpec spec { 48000.0, 512, (juce::uint32) numChannels };
            ours.prepare (spec);
            theirs.prepare (spec);
            juce::Random random (9);

            for (int block = 0; block < 48; ++block)
            {
                const int length = block % 4 == 0 ? 300 : (block % 4 == 1 ? 64 : 1);
                // A target lasts six blocks. A ramp takes 480 samples, but blocks 30 to 35 hold
                // only 368, so the ramp from 2 to 1 is turned towards 0 before it ends.
                const float target = targets[(block / 6) % 8];
                ours.setGainLinear (target);
                theirs.setGainLinear (target);

                auto mine = noise (numChannels, length, random);
                // Block 10 is bypassed in the runs without the clip, so there the NaN must pass
                // through; with the clip it must become 0.
                if (block == 10)
                    mine.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
                juce::AudioBuffer<float> expected (mine);
                juce::dsp::AudioBlock<float> mineBlock (mine), expectedBlock (expected);
                juce::dsp::ProcessContextReplacing<float> mineContext (mineBlock), expectedContext (expectedBlock);
                // processClipped takes a plain block with no bypass flag, so bypassing is compared
                // only without the clip.
                mineContext.isBypassed = expectedContext.isBypassed = ! clip && block % 7 == 3;

                if (clip)
                    ours.processClipped (mineBlock, 20.0f);
                else
                    ours.process (mineContext);
                theirs.process (expectedContext);

                for (int c = 0; c < numChannels; ++c)
                    for (int i = 0; i < length; ++i)
                    {
                        const float want = clip ? clipped (expected.getSample (c, i)) : expected.getSample (c, i);
                        const float got = mine.getSample (c, i);
                        // NaN never equals itself, so a pair of them is accepted separately.
                        ASSERT_TRUE (got == want || (std::isnan (got) && std::isnan (want)))
                            << (clip ? "clipped, " : "") << numChannels << " channels, block " << block << ", sample " << i;
                    }
            }
        }
}
