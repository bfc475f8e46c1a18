#include "dsp/common/BypassDelay.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
constexpr int maximumDelay = 100;
constexpr int maximumPiece = 64;

/** A ramp per channel (channel c sample t = 1000 c + t + 1), so every sample says where it came from. */
float source (int channel, int t) { return t < 0 ? 0.0f : static_cast<float> (1000 * channel + t + 1); }

struct Run
{
    std::vector<std::vector<float>> out { 2 }; // per channel
    std::vector<int> delay;                    // the delay each sample was read with
};

/** Pushes the ramp in pieces of the given lengths (cycled), overwrites each piece as the
    processing would, then reads it back with the delay the function gives for the piece's
    first sample. */
template <typename DelayAt>
Run runThrough (BypassDelay& bypass, std::initializer_list<int> lengths, int total, DelayAt delayAt)
{
    Run run;
    juce::AudioBuffer<float> buffer (2, maximumPiece);
    int t = 0;

    for (auto length = lengths.begin(); t < total; length = std::next (length) == lengths.end() ? lengths.begin() : std::next (length))
    {
        const int n = juce::jmin (*length, total - t);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                buffer.setSample (c, i, source (c, t + i));

        const auto block = juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, (size_t) n);
        const int delay = delayAt (t);
        AllocationCounter allocations;
        bypass.push (block);
        block.fill (-1.0f);
        bypass.read (block, delay);
        EXPECT_EQ (allocations.count(), 0u);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                run.out[(size_t) c].push_back (block.getSample (c, i));
        run.delay.insert (run.delay.end(), (size_t) n, delay);

        t += n;
    }

    return run;
}
} // namespace

TEST (BypassDelay, ReadsEachPieceDelayedByWholeSamplesWhateverThePieces)
{
    struct Case { int delay; std::initializer_list<int> lengths; int expected; };
    const Case cases[] {
        { 0, { 64 }, 0 },
        { 3, { 1, 2, 3, 64, 5 }, 3 },        // pieces shorter than the delay
        { 64, { 64, 7, 1, 63 }, 64 },
        { maximumDelay, { 64, 3, 50 }, maximumDelay },
        { 5000, { 17 }, maximumDelay },       // held to the prepared maximum
        { -4, { 9 }, 0 },
    };

    for (const auto& c : cases)
    {
        BypassDelay bypass;
        bypass.prepare (2, maximumDelay, maximumPiece);

        const auto run = runThrough (bypass, c.lengths, 700, [&c] (int) { return c.delay; });
        for (int channel = 0; channel < 2; ++channel)
            for (int t = 0; t < 700; ++t)
                ASSERT_EQ (run.out[(size_t) channel][(size_t) t], source (channel, t - c.expected))
                    << "delay " << c.delay << " channel " << channel << " sample " << t;
    }
}

TEST (BypassDelay, ADelayThatChangesReadsTheInputAsItWasAndResetForgetsIt)
{
    // 3 samples, then none, then 40: each piece reads the input exactly that far back, so a
    // longer delay gives samples again that a shorter one had already given.
    BypassDelay bypass;
    bypass.prepare (2, maximumDelay, maximumPiece);
    const auto run = runThrough (bypass, { 50, 13, 64 }, 600, [] (int t) { return t < 200 ? 3 : t < 400 ? 0 : 40; });

    for (int t = 0; t < 600; ++t)
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_EQ (run.out[(size_t) channel][(size_t) t], source (channel, t - run.delay[(size_t) t]))
                << "channel " << channel << " sample " << t << ", delay " << run.delay[(size_t) t];
    EXPECT_EQ (run.delay.back(), 40);

    bypass.reset();
    juce::AudioBuffer<float> buffer (2, 8);
    buffer.clear();
    const auto block = juce::dsp::AudioBlock<float> (buffer);
    bypass.push (block);
    block.fill (1.0f);
    bypass.read (block, maximumDelay);
    EXPECT_EQ (buffer.getMagnitude (0, 8), 0.0f);
}
