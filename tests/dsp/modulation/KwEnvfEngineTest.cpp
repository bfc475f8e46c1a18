#include "dsp/modulation/KwEnvfEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"
#include "tests/support/ProcessorFixture.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
/** A rig whose rack holds envelope followers 0 and 1 (channels 12 and 13), with a side-chain
    block and generators for the main and side-chain inputs. */
struct FollowerRig : ModRackRig
{
    explicit FollowerRig (double rate = 48000.0, int maxBlock = 512) : ModRackRig (rate, maxBlock)
    {
        setRack ({ 12, 13 });
        sideChain.setSize (1, maxBlock);
        sideChain.clear();
        gateData.sideChainBlock = juce::dsp::AudioBlock<float> (sideChain);
    }

    void setFollower (int instance, const juce::String& key, float value)
    {
        modData.setEnvfParameter ("M_C" + juce::String (instance) + "_" + key, value);
    }

    /** Amplitudes of 1 kHz sines on the main channels and the side chain; 0 is silence. */
    void feed (float leftLevel, float rightLevel, float sideLevel)
    {
        left = leftLevel;
        right = rightLevel;
        side = sideLevel;
    }

    /** One block of n samples on a main block of the given channel count. */
    void step (int n, int mainChannels = 2)
    {
        for (int i = 0; i < n; ++i)
        {
            const auto s = static_cast<float> (std::sin (phase));
            phase += juce::MathConstants<double>::twoPi * 1000.0 / sampleRate;
            audio.setSample (0, i, left * s);
            audio.setSample (1, i, right * s);
            sideChain.setSample (0, i, side * s);
        }

        auto block = juce::dsp::AudioBlock<float> (audio).getSubsetChannelBlock (0, (size_t) mainChannels);
        block = block.getSubBlock (0, (size_t) n);
        host.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    /** Runs blocks for the given time and returns the samples of channels 12 and 13 (units
        0 and 1), one after the other. */
    std::array<std::vector<float>, 2> record (double seconds, int n = 512, int mainChannels = 2)
    {
        std::array<std::vector<float>, 2> samples;
        const auto blocks = static_cast<int> (std::ceil (seconds * sampleRate / n));
        for (int block = 0; block < blocks; ++block)
        {
            step (n, mainChannels);
            for (int unit : { 0, 1 })
                samples[(size_t) unit].insert (samples[(size_t) unit].end(), channel (12 + unit),
                                               channel (12 + unit) + n);
        }
        return samples;
    }

    const KwEnvfEngine& engine (int unit) const
    {
        auto* found = dynamic_cast<KwEnvfEngine*> (host.findEngine (unit));
        EXPECT_NE (found, nullptr);
        return *found;
    }

    juce::AudioBuffer<float> sideChain;
    float left = 0.0f, right = 0.0f, side = 0.0f;
    double phase = 0.0;
};

/** Samples until the values first cross a level (upwards or downwards); -1 if never. */
int samplesUntil (const std::vector<float>& samples, float level, bool rising)
{
    for (size_t i = 0; i < samples.size(); ++i)
        if (rising ? samples[i] >= level : samples[i] <= level)
            return static_cast<int> (i);
    return -1;
}
} // namespace

TEST (KwEnvfEngine, FollowsTheRmsOfTheMainInputWithItsInputGain)
{
    struct Row
    {
        const char* name;
        int mainChannels;
        float left, right;
        float inputGain;   // 48 x value - 24 dB
        float expected;
    };

    // Two channels are summed and scaled by 0.707; one channel is read as it is. A sine of
    // amplitude A has an RMS of A / sqrt 2.
    const Row rows[] {
        { "stereo, 0 dB", 2, 0.5f, 0.5f, 0.5f, 0.5f },
        { "left only", 2, 0.5f, 0.0f, 0.5f, 0.25f },
        { "mono block", 1, 0.5f, 0.5f, 0.5f, 0.3536f },
        { "-12 dB", 2, 0.5f, 0.5f, 0.25f, 0.5f * 0.2512f },
        { "+24 dB exceeds 1", 2, 0.5f, 0.5f, 1.0f, 0.5f * 15.849f },
    };

    for (const auto& row : rows)
    {
        FollowerRig rig;
        rig.setFollower (0, "d0", row.inputGain);
        rig.feed (row.left, row.right, 0.9f);   // the side chain is not followed
        const auto samples = rig.record (1.0, 512, row.mainChannels)[0];

        EXPECT_NEAR (samples.back(), row.expected, row.expected * 0.02f) << row.name;
        EXPECT_NEAR (rig.modData.envfUnits[0].displayEnvelope.load(), juce::jmin (row.expected, 1.0f),
                     row.expected * 0.02f)
            << row.name;
    }
}

TEST (KwEnvfEngine, ExtFollowsTheSideChainAndNothingElse)
{
    FollowerRig rig;
    rig.setFollower (0, "c0", 1.0f);   // unit 0 on the side chain, unit 1 on the main input

    rig.feed (0.0f, 0.0f, 0.5f);
    rig.record (1.0);
    EXPECT_NEAR (rig.channel (12)[511], 0.3536f, 0.01f);
    EXPECT_EQ (rig.channel (13)[511], 0.0f);

    // A silent side chain lets the envelope fall to 0 however loud the main input is.
    rig.feed (1.0f, 1.0f, 0.0f);
    rig.record (2.0);
    EXPECT_EQ (rig.channel (12)[511], 0.0f);
    EXPECT_EQ (rig.engine (12).getFollower().getEnvelope(), 0.0f);
    EXPECT_GT (rig.channel (13)[511], 0.5f);

    // No side-chain block at all reads as silence too.
    rig.feed (0.0f, 0.0f, 0.5f);
    rig.record (0.5);
    rig.gateData.sideChainBlock = {};
    rig.record (2.0);
    EXPECT_EQ (rig.channel (12)[511], 0.0f);
}

TEST (KwEnvfEngine, DelayMakesTheEnvelopeLag)
{
    struct Row
    {
        double sampleRate;
        float delay;
        int lag;
    };

    // Below 8 kHz the line holds one second of the actual rate: 0.9 x 8000 stops at 4000.
    const Row rows[] { { 48000.0, 0.5f, 24000 }, { 44100.0, 0.25f, 11025 }, { 4000.0, 0.9f, 4000 } };

    for (const auto& row : rows)
    {
        FollowerRig rig (row.sampleRate, 500);
        rig.setFollower (1, "g0", row.delay);
        rig.step (500);
        EXPECT_EQ (rig.engine (13).getDelayInSamples(), (float) row.lag);

        // A burst of 0.2 s after silence: unit 1 traces unit 0's envelope, later by the lag.
        rig.feed (0.8f, 0.8f, 0.0f);
        auto envelopes = rig.record (0.2, 500);
        rig.feed (0.0f, 0.0f, 0.0f);
        const auto tail = rig.record (1.0 + row.lag / row.sampleRate, 500);
        for (size_t unit : { 0u, 1u })
            envelopes[unit].insert (envelopes[unit].end(), tail[unit].begin(), tail[unit].end());

        const auto& direct = envelopes[0];
        const auto& delayed = envelopes[1];
        for (size_t t = 0; t < (size_t) row.lag; t += 97)
            ASSERT_EQ (delayed[t], 0.0f) << row.sampleRate << " " << t;
        // Far down the tail the detectors snap to 0 at block ends, which fall elsewhere in
        // the two envelopes: the comparison stops there.
        for (size_t t = (size_t) row.lag; t < delayed.size(); t += 97)
        {
            if (direct[t - (size_t) row.lag] > 1.0e-3f)
            {
                ASSERT_NEAR (delayed[t], direct[t - (size_t) row.lag], 1.0e-6f) << row.sampleRate << " " << t;
            }
        }
    }
}

TEST (KwEnvfEngine, RiseAndFallSetHowFastTheEnvelopeMoves)
{
    // Unit 0 fast (rise 0, fall 0.1), unit 1 slow (rise 0.8: 0.14 s; fall 0.9: 0.53 s). The
    // mean-square detector alone takes some 35 ms to reach 90% and 100 ms to fall to 10%.
    FollowerRig rig;
    rig.setFollower (0, "f0", 0.1f);
    rig.setFollower (1, "e0", 0.8f);
    rig.setFollower (1, "f0", 0.9f);

    rig.feed (0.5f, 0.5f, 0.0f);
    const auto rising = rig.record (1.5);
    const int fastRise = samplesUntil (rising[0], 0.45f, true);
    EXPECT_GT (fastRise, 0);
    EXPECT_LT (fastRise, 48000 / 20);
    EXPECT_GT (samplesUntil (rising[1], 0.45f, true), 4 * fastRise);

    rig.feed (0.0f, 0.0f, 0.0f);
    const auto falling = rig.record (3.0);
    const int fastFall = samplesUntil (falling[0], 0.05f, false);
    EXPECT_GT (fastFall, 0);
    EXPECT_LT (fastFall, 48000 / 5);
    EXPECT_GT (samplesUntil (falling[1], 0.05f, false), 4 * fastFall);
}

TEST (KwEnvfEngine, SilenceEndsAtZeroAndPowerOffWritesZero)
{
    FollowerRig rig;
    rig.setFollower (0, "f0", 0.0f);
    rig.feed (1.0f, 1.0f, 0.0f);
    rig.record (0.5);
    EXPECT_GT (rig.channel (12)[511], 0.5f);

    // The detector and follower states snap to 0 once they fall below 1e-8.
    rig.feed (0.0f, 0.0f, 0.0f);
    const auto samples = rig.record (2.0)[0];
    EXPECT_EQ (samples.back(), 0.0f);
    for (size_t i = 1; i < samples.size(); ++i)
        ASSERT_LE (samples[i], samples[i - 1]) << i;

    rig.feed (1.0f, 1.0f, 0.0f);
    rig.setFollower (0, "a0", 0.0f);
    const auto silent = rig.record (0.2)[0];
    for (float value : silent)
        ASSERT_EQ (value, 0.0f);
}

namespace
{
class SideChainFollower : public ProcessorFixture
{
protected:
    /** Blocks for the given time with a 1 kHz sine of the given amplitudes on the main input
        and, when the buffer has a third channel, on the side chain. */
    void runFor (double seconds, int numChannels, float mainLevel, float sideLevel)
    {
        juce::AudioBuffer<float> buffer (numChannels, blockSize);
        for (int block = 0; block < static_cast<int> (seconds * sampleRate / blockSize); ++block)
        {
            for (int i = 0; i < blockSize; ++i)
            {
                const auto s = static_cast<float> (std::sin (phase));
                phase += juce::MathConstants<double>::twoPi * 1000.0 / sampleRate;
                buffer.setSample (0, i, mainLevel * s);
                buffer.setSample (1, i, mainLevel * s);
                if (numChannels > 2)
                    buffer.setSample (2, i, sideLevel * s);
            }
            processBlock (buffer);
        }
    }

    /** The last sample of the block's last piece (blocks are multiples of the piece length). */
    float envelope() const
    {
        return processor->getModulationBus().getSample (12, KWCorvelAudioProcessor::modulationInterval - 1);
    }
};
} // namespace

TEST_F (SideChainFollower, FollowsTheHostSideChainAndFallsSilentWhenItIsDisabled)
{
    processor->modmain.setProperty ("M_Z0_b0", "MOD:130", nullptr);
    processor->modmain.setProperty ("M_C0_c0", 1.0, nullptr);

    runFor (0.5, 3, 0.0f, 0.5f);
    EXPECT_NEAR (envelope(), 0.3536f, 0.01f);

    // The host disables the side chain: the unit hears silence, not the last block again.
    processor->releaseResources();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.inputBuses.add (juce::AudioChannelSet::disabled());
    layout.outputBuses.add (juce::AudioChannelSet::stereo());
    ASSERT_TRUE (processor->setBusesLayout (layout));

    runFor (2.0, 2, 0.5f, 0.0f);
    EXPECT_EQ (envelope(), 0.0f);
}
