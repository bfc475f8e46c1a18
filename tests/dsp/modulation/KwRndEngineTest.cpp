#include "dsp/modulation/KwRndEngine.h"
#include "tests/dsp/modulation/ModRackRig.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>

namespace
{
constexpr int randomChannel = 8;
constexpr float fullLevel = 0.9999999f;

/** A rig with random unit 0 in the rack, its keys set by letter ("k0" ...). */
struct RandomRig : ModRackRig
{
    explicit RandomRig (double rate = 48000.0, int maxBlock = 512) : ModRackRig (rate, maxBlock) { setRack ({ 8 }); }

    void setRandom (const juce::String& key, float value) { modData.setRndParameter ("M_B0_" + key, value); }

    /** Synced to the host, playing from quarter note 0 at 120 BPM. */
    void syncTo (int rateIndex)
    {
        setRandom ("h0", 1.0f);
        setRandom ("j0", static_cast<float> (rateIndex));
        play (0.0, 120.0f);
    }

    /** Runs blocks of n samples and returns the channel's samples one after the other. */
    std::vector<float> record (int numBlocks, int n)
    {
        std::vector<float> samples;
        for (int block = 0; block < numBlocks; ++block)
        {
            run (n);
            samples.insert (samples.end(), channel (randomChannel), channel (randomChannel) + n);
        }
        return samples;
    }

    const KwRndEngine& engine() const
    {
        auto* found = dynamic_cast<KwRndEngine*> (host.findEngine (8));
        EXPECT_NE (found, nullptr);
        return *found;
    }
};

/** Sample indexes from `from` on at which the value differs from the one before. */
std::vector<int> changesOf (const std::vector<float>& samples, int from)
{
    std::vector<int> changes;
    for (int t = juce::jmax (from, 1); t < static_cast<int> (samples.size()); ++t)
        if (samples[(size_t) t] != samples[(size_t) t - 1])
            changes.push_back (t);
    return changes;
}
} // namespace

TEST (KwRndEngine, DrawsOnceAtTheSampleWhereEachPeriodEnds)
{
    struct Row
    {
        double sampleRate;
        int rateIndex;       // synced at 120 BPM: 11 is a sixteenth (8 Hz), 10 an eighth
        int blockSize;
        double periodSamples;
    };

    const Row rows[] {
        { 48000.0, 11, 512, 6000.0 },
        { 48000.0, 10, 100, 12000.0 },
        { 44100.0, 11, 512, 5512.5 },
        { 44100.0, 11, 4096, 5512.5 },
    };

    for (const auto& row : rows)
    {
        RandomRig rig (row.sampleRate, row.blockSize);
        rig.syncTo (row.rateIndex);

        const int blocks = static_cast<int> (row.periodSamples * 10.5 / row.blockSize);
        const auto samples = rig.record (blocks, row.blockSize);

        // Sample t holds phase (t + 1) / period: the phase wraps at the sample before each
        // period's end, and the new value starts right there.
        const auto changes = changesOf (samples, 512);
        ASSERT_EQ (changes.size(), 10u) << row.sampleRate << " " << row.rateIndex;
        for (size_t m = 0; m < changes.size(); ++m)
            EXPECT_NEAR (changes[m], std::ceil (row.periodSamples * (double) (m + 1)) - 1.0, 1.0)
                << row.sampleRate << " " << row.blockSize << " period " << m;
    }
}

TEST (KwRndEngine, DrawsJuceRandomsSequenceFromItsSeed)
{
    // Presets and tests that set a seed rely on its sequence: each new value is a later draw
    // of juce::Random from that seed (the display takes a draw every block between them).
    RandomRig rig;
    dynamic_cast<KwRndEngine&> (*rig.host.findEngine (8)).setSeed (7);
    rig.setRandom ("k0", 1.0f);

    juce::Random reference (7);
    float held = rig.engine().getHeldValue();
    int draws = 0;

    for (int block = 0; block < 100; ++block)
    {
        rig.run (512);
        if (rig.engine().getHeldValue() == held)
            continue;

        held = rig.engine().getHeldValue();
        int skipped = 0;
        while (reference.nextFloat() != held && ++skipped < 64)
        {
        }

        ASSERT_LT (skipped, 64) << "draw " << draws;
        ++draws;
    }

    EXPECT_GE (draws, 10);
}

TEST (KwRndEngine, AHostPositionThatStepsBackALittleDrawsNothingExtra)
{
    // Every other block the host reports a position 0.0002 quarter notes early: the synced
    // phase steps back by more than one sample's advance, which is no wrap.
    RandomRig rig;
    rig.syncTo (11);

    std::vector<float> samples;
    for (int block = 0; block < 123; ++block)
    {
        rig.gateData.hostPosition = block * 512 / 48000.0 * 2.0 - (block % 2 == 1 ? 2.0e-4 : 0.0);
        const auto values = rig.record (1, 512);
        samples.insert (samples.end(), values.begin(), values.end());
    }

    EXPECT_EQ (changesOf (samples, 512).size(), 10u);
}

TEST (KwRndEngine, DrawsAtMostOncePerBlockAndPer512Samples)
{
    // 20 Hz at 48 kHz wraps every 2400 samples: a block of 4096 holds one or two wraps, and
    // draws once.
    {
        RandomRig rig (48000.0, 4096);
        rig.setRandom ("k0", 1.0f);
        rig.run (4096);

        std::array<int, 20> perBlock {};
        for (int t : changesOf (rig.record (20, 4096), 1))
            ++perBlock[(size_t) t / 4096];

        for (size_t block = 1; block < perBlock.size(); ++block)
            EXPECT_EQ (perBlock[block], 1) << block;
    }

    // 20 Hz at 8 kHz wraps every 400 samples: in blocks of 128 a draw waits until 512
    // samples have passed since the last one.
    {
        RandomRig rig (8000.0, 128);
        rig.setRandom ("k0", 1.0f);
        const auto samples = rig.record (100, 128);
        const auto changes = changesOf (samples, 512);

        ASSERT_GT (changes.size(), 10u);
        EXPECT_LE (changes.size(), 12800u / 512u);
        for (size_t i = 1; i < changes.size(); ++i)
            EXPECT_GE (changes[i] - changes[i - 1], 512 - 128) << i;
    }
}

TEST (KwRndEngine, LinearGlideReachesEachValueOverOnePeriod)
{
    RandomRig rig;
    rig.syncTo (11);
    rig.setRandom ("d0", 1.0f);

    std::vector<float> samples;
    std::vector<float> held;   // the newest value after each block
    for (int block = 0; block < 130; ++block)
    {
        const auto values = rig.record (1, 500);
        samples.insert (samples.end(), values.begin(), values.end());
        held.push_back (rig.engine().getHeldValue());
    }

    // Draws at samples 6000 m - 1; each glide runs from the value the last one reached.
    for (int m = 2; m < 10; ++m)
    {
        const int draw = 6000 * m - 1;
        const float previous = held[(size_t) (draw - 3000) / 500];
        const float next = held[(size_t) (draw + 3000) / 500];

        // Within a step or two of the glide (1/6000 of a difference below 1 each): the wrap's
        // sample may round either way.
        EXPECT_NEAR (samples[(size_t) draw - 1], previous * fullLevel, 4.0e-4f) << m;
        EXPECT_NEAR (samples[(size_t) draw + 2999], (previous + 0.5f * (next - previous)) * fullLevel, 4.0e-4f) << m;
        EXPECT_NEAR (samples[(size_t) draw + 5999], next * fullLevel, 4.0e-4f) << m;
    }

    // No jumps anywhere: each step is about one period's share of a difference below 1.
    for (size_t t = 600; t < samples.size(); ++t)
        ASSERT_LT (std::abs (samples[t] - samples[t - 1]), 2.0f / 6000.0f) << t;
}

TEST (KwRndEngine, PolarityLevelSmoothingAndDisplay)
{
    struct Row
    {
        const char* name;
        bool bipolar;
        float level;
        float smoothing;
    };

    const Row rows[] {
        { "unipolar", false, 1.0f, 0.0f },
        { "bipolar", true, 1.0f, 0.0f },
        { "bipolar, level 0.5", true, 0.5f, 0.0f },
        { "smoothed", false, 1.0f, 0.6f },
    };

    for (const auto& row : rows)
    {
        RandomRig rig;
        rig.setRandom ("k0", 1.0f);   // 20 Hz: some 85 draws
        rig.setRandom ("c0", row.bipolar ? 1.0f : 0.0f);
        rig.setRandom ("m0", row.level);
        rig.setRandom ("l0", row.smoothing);
        rig.run (512);

        const float top = juce::jmin (row.level, fullLevel) * (row.bipolar ? 0.5f : 1.0f);
        float largestStep = 0.0f;
        float lowest = 1.0f, highest = -1.0f;

        for (int block = 0; block < 400; ++block)
        {
            const auto samples = rig.record (1, 512);
            for (size_t i = 0; i < samples.size(); ++i)
            {
                lowest = juce::jmin (lowest, samples[i]);
                highest = juce::jmax (highest, samples[i]);
                if (i > 0)
                    largestStep = juce::jmax (largestStep, std::abs (samples[i] - samples[i - 1]));
            }

            // The display reports the last sample on the unipolar scale, 0..1.
            const float shown = rig.modData.rndUnits[0].displayOutput;
            EXPECT_NEAR (shown, samples.back() + (row.bipolar ? 0.5f : 0.0f), 2.0e-7f) << row.name;
            EXPECT_EQ (rig.modData.rndUnits[0].displayPhase.load(), static_cast<float> (rig.engine().getPhaseRamp().phase))
                << row.name;
        }

        EXPECT_GE (lowest, row.bipolar ? -top : 0.0f) << row.name;
        EXPECT_LE (highest, top) << row.name;
        // Plain draws jump and cover the range; smoothed ones take many samples to arrive.
        if (row.smoothing > 0.0f)
        {
            EXPECT_LT (largestStep, 0.01f) << row.name;
        }
        else
        {
            EXPECT_GT (largestStep, 0.3f * top) << row.name;
            EXPECT_GT (highest - lowest, 0.8f * (row.bipolar ? 2.0f * top : top)) << row.name;
        }
    }
}

TEST (KwRndEngine, PowerOffSilencesTheChannelAndKeepsTheHeldValue)
{
    RandomRig rig;
    rig.setRandom ("k0", 1.0f);
    rig.record (20, 512);

    // Slowed to 0.01 Hz, the unit draws nothing more for a long while.
    rig.setRandom ("k0", 0.0f);
    rig.record (2, 512);
    const float held = rig.engine().getHeldValue();
    EXPECT_GT (held, 0.0f);

    rig.setRandom ("a0", 0.0f);
    for (int block = 0; block < 30; ++block)
    {
        const auto samples = rig.record (1, 512);
        for (float sample : samples)
            ASSERT_EQ (sample, 0.0f) << block;
    }
    EXPECT_EQ (rig.engine().getHeldValue(), held);

    // On again, it goes on from the value it held.
    rig.setRandom ("a0", 1.0f);
    const auto samples = rig.record (1, 512);
    EXPECT_NEAR (samples[0], held * fullLevel, 1.0e-6f);
    EXPECT_NEAR (samples[511], held * fullLevel, 1.0e-6f);
}
