/*
 * Checks LatencyDelay with signals whose values reveal their origin: a long run cut into varied
 * blocks must come out shifted by exactly the set delay, without allocating. A second test changes
 * the delay between blocks and follows which remembered samples survive. In both, prepare comes
 * first, since it sets the longest delay that setDelay can give.
 */
#include "dsp/common/LatencyDelay.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

namespace
{
/** A ramp per channel (channel c sample t = 1000 c + t + 1), so every sample says where it came from. */
float source (int channel, int t) { return t < 0 ? 0.0f : static_cast<float> (1000 * channel + t + 1); }

/** Runs the signal through in blocks of the given lengths (cycled); returns the output. */
std::vector<std::vector<float>> runThrough (LatencyDelay& delay, std::initializer_list<int> lengths, int total, bool inPlace)
{
    std::vector<std::vector<float>> out (2);
    juce::AudioBuffer<float> in (2, 64), result (2, 64);
    int t = 0;

    // Cycles through the lengths until the total is reached. No length may exceed 64, the size of
    // the two buffers.
    for (auto length = lengths.begin(); t < total; length = std::next (length) == lengths.end() ? lengths.begin() : std::next (length))
    {
        // The last block is cut short so that exactly the requested total comes out.
        const int n = juce::jmin (*length, total - t);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                in.setSample (c, i, source (c, t + i));

        const auto input = juce::dsp::AudioBlock<float> (in).getSubBlock (0, (size_t) n);
        const auto output = juce::dsp::AudioBlock<float> (result).getSubBlock (0, (size_t) n);

        // Created after the input is filled and read before the results are appended, so only the
        // process call is counted.
        AllocationCounter allocations;
        if (inPlace)
            delay.process (input);
        else
            delay.process (input, output);
        EXPECT_EQ (allocations.count(), 0u);

        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                out[(size_t) c].push_back (inPlace ? input.getSample (c, i) : output.getSample (c, i));

        t += n;
    }

    return out;
}
} // namespace

TEST (LatencyDelay, DelaysByWholeSamplesWhateverTheBlocks)
{
    struct Case { int delay; std::initializer_list<int> lengths; bool inPlace; };
    // The blocks fall below, at and above the delay: for 40 samples they run 39, 40, 41. The zero
    // delay must pass the signal unchanged.
    const Case cases[] {
        { 0, { 64 }, true },
        { 2, { 64 }, true },
        { 2, { 1, 3, 2, 64, 5 }, false },
        { 40, { 64, 7, 1, 39, 40, 41 }, true },
        { 128, { 64, 3 }, false },           // the maximum, longer than any block
    };

    for (const auto& c : cases)
    {
        LatencyDelay delay;
        delay.prepare (2, 128);
        delay.setDelay (c.delay);
        EXPECT_EQ (delay.getDelay(), c.delay);

        const auto out = runThrough (delay, c.lengths, 600, c.inPlace);
        // The first c.delay samples must be silent, which source gives for a negative time. Over
        // 600 samples the channels' values cannot coincide, because the second starts at 1001.
        for (int channel = 0; channel < 2; ++channel)
            for (int t = 0; t < 600; ++t)
                ASSERT_EQ (out[(size_t) channel][(size_t) t], source (channel, t - c.delay))
                    << "delay " << c.delay << " channel " << channel << " sample " << t;
    }
}

TEST (LatencyDelay, ChangedDelayKeepsTheNewestSamplesAndPushOnlyRemembers)
{
    LatencyDelay delay;
    delay.prepare (1, 8);
    delay.setDelay (300);
    EXPECT_EQ (delay.getDelay(), 8); // clamped

    delay.setDelay (4);
    juce::AudioBuffer<float> buffer (1, 6);
    for (int i = 0; i < 6; ++i)
        buffer.setSample (0, i, static_cast<float> (i + 1));
    delay.push (juce::dsp::AudioBlock<float> (buffer)); // remembers 3 4 5 6, writes nothing
    EXPECT_EQ (buffer.getSample (0, 0), 1.0f);

    // Longer: silence before the remembered samples; shorter: the newest stay.
    delay.setDelay (6);
    // The input is silent, so whatever is heard comes from the memory: two zeros for the added
    // delay, then 3 to 6.
    buffer.clear();
    delay.process (juce::dsp::AudioBlock<float> (buffer));
    const float longer[] { 0, 0, 3, 4, 5, 6 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (buffer.getSample (0, i), longer[i]) << i;

    for (int i = 0; i < 6; ++i)
        buffer.setSample (0, i, static_cast<float> (11 + i));
    // Six samples at a delay of 6 replace the whole memory, including the silence taken in by the
    // previous call.
    delay.process (juce::dsp::AudioBlock<float> (buffer)); // remembers 11 .. 16
    delay.setDelay (2);
    buffer.clear();
    // The delay of 2 keeps only 15 and 16 of the six remembered samples; the third output is
    // already the first sample of the cleared input.
    delay.process (juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, 3));
    const float shorter[] { 15, 16, 0 };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (buffer.getSample (0, i), shorter[i]) << i;

    delay.reset();
    buffer.clear();
    delay.process (juce::dsp::AudioBlock<float> (buffer).getSubBlock (0, 2));
    EXPECT_EQ (buffer.getMagnitude (0, 2), 0.0f);
}
