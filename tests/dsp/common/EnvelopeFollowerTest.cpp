/*
 * Checks the envelope follower on constant inputs, whose response can be worked out by hand: the
 * level closes on its target by a fixed factor per sample. A follower is prepared, given its times
 * and gain, then run over a block. Its envelope carries over from one call to the next, which the
 * release check relies on.
 */
#include "dsp/common/EnvelopeFollower.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
juce::AudioBuffer<float> constantBlock (int channels, int n, float value)
{
    juce::AudioBuffer<float> buffer (channels, n);
    for (int c = 0; c < channels; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), value, n);
    return buffer;
}
} // namespace

TEST (EnvelopeFollower, StepInputRisesWithTheAttackCoefficientAndFallsWithRelease)
{
    EnvelopeFollower follower;
    follower.prepare ({ 44100.0, 64, 2 });
    follower.setAttack (0.001f);
    // A plain exp(-1 / 44.1) would be 0.9775794, outside this tolerance, so the check pins the
    // follower's own time scaling.
    EXPECT_NEAR (follower.getAttackCoefficient(), 0.9775264f, 1.0e-6f);

    auto input = constantBlock (1, 64, -1.0f); // rectified: a step of 1
    juce::AudioBuffer<float> output (1, 64);
    follower.process (juce::dsp::AudioBlock<float> (input), juce::dsp::AudioBlock<float> (output), 0, 64);

    // From zero the level after n samples is 1 - a^n: about 0.0225, 0.203 and 0.767 here.
    for (int n : { 1, 10, 64 })
        EXPECT_NEAR (output.getSample (0, n - 1), 1.0f - std::pow (0.9775264f, static_cast<float> (n)), 1.0e-5f) << n;

    follower.setRelease (0.5f);
    EXPECT_NEAR (follower.getReleaseCoefficient(), 0.9999545f, 1.0e-6f);

    // Read before the silent block, which moves the envelope on: about 0.767 falls to 0.764 over
    // 64 samples.
    const float peak = follower.getEnvelope();
    auto silence = constantBlock (1, 64, 0.0f);
    follower.process (juce::dsp::AudioBlock<float> (silence), juce::dsp::AudioBlock<float> (output), 0, 64);
    EXPECT_NEAR (output.getSample (0, 63), peak * std::pow (0.9999545f, 64.0f), 1.0e-5f);
}

TEST (EnvelopeFollower, StereoModeGainAndMutedInput)
{
    struct Case { int mode; float gainDb; float expectedTarget; };
    const Case cases[] {
        { 2, 0.0f, (0.5f + 0.3f) * 0.707f }, // both channels, scaled
        { 0, 0.0f, 0.5f },                   // channel 0 only
        { 0, 6.0206f, 1.0f },                // +6 dB doubles the detector input
        { 0, -100.0f, 0.0f },                // -100 dB and below mutes
    };

    for (const auto& c : cases)
    {
        // A new follower for each case, so no level is left over from the one before.
        EnvelopeFollower follower;
        follower.prepare ({ 44100.0, 4096, 2 });
        follower.setAttack (0.0f); // shortest attack: follows within a few samples
        follower.setInputGainDb (c.gainDb);

        juce::AudioBuffer<float> input (2, 4096), output (1, 4096);
        juce::FloatVectorOperations::fill (input.getWritePointer (0), 0.5f, 4096);
        juce::FloatVectorOperations::fill (input.getWritePointer (1), 0.3f, 4096);
        follower.process (juce::dsp::AudioBlock<float> (input), juce::dsp::AudioBlock<float> (output), c.mode, 4096);

        EXPECT_NEAR (output.getSample (0, 4095), c.expectedTarget, 1.0e-4f) << c.mode << " " << c.gainDb;
    }
}

TEST (EnvelopeFollower, OversizedCallsStayInsideTheBlocksAndDoNotAllocate)
{
    EnvelopeFollower follower;
    follower.prepare ({ 48000.0, 32, 1 });
    auto input = constantBlock (1, 32, 1.0f);
    juce::AudioBuffer<float> output (1, 32);

    // Counting starts once the buffers exist, so their own allocations stay out of it.
    AllocationCounter counter;
    // Asks for 1000 samples in mode 2 of blocks holding 32 samples of one channel.
    follower.process (juce::dsp::AudioBlock<float> (input), juce::dsp::AudioBlock<float> (output), 2, 1000);
    EXPECT_EQ (counter.count(), 0u);
    EXPECT_GT (output.getSample (0, 31), 0.0f);
}
