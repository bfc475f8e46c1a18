/*
 * Sends one continuous numbered signal through a single delay while switching between push,
 * separate output and in-place processing. Each output sample is checked against the input three
 * samples earlier, so a wrong memory left by one way shows in the next block.
 */
#include "dsp/common/LatencyDelay.h"

#include <gtest/gtest.h>

// The mixer moves between remembering (push), delaying into its dry store and delaying in
// place from block to block: each way must leave the memory the next one continues from.
TEST (LatencyDelayPaths, EachWayOfTakingABlockLeavesTheMemoryTheOthersContinueFrom)
{
    constexpr int delayLength = 3;
    const int lengths[] { 64, 1, 2, 3, 4, 64, 2, 1, 5, 3, 63, 1, 1, 1, 7 };

    // The 15 lengths are a multiple of the three ways, so within one order each length always
    // meets the same way. Shifting the start lets every length meet all three.
    for (int order = 0; order < 3; ++order)
    {
        LatencyDelay delay;
        delay.prepare (2, 8);
        delay.setDelay (delayLength);

        juce::AudioBuffer<float> in (2, 64), apart (2, 64);
        int t = 0;

        for (int b = 0; b < 3 * static_cast<int> (std::size (lengths)); ++b)
        {
            const int n = lengths[static_cast<size_t> (b) % std::size (lengths)];
            for (int c = 0; c < 2; ++c)
                for (int i = 0; i < n; ++i)
                    in.setSample (c, i, static_cast<float> (1000 * c + t + i + 1));

            const auto input = juce::dsp::AudioBlock<float> (in).getSubBlock (0, (size_t) n);
            const auto output = juce::dsp::AudioBlock<float> (apart).getSubBlock (0, (size_t) n);
            const int way = (b + order) % 3;

            if (way == 0)
                delay.push (input);
            else if (way == 1)
                delay.process (input, output);
            else
                delay.process (input);

            // A push gives no output; its effect is checked by the blocks after it.
            if (way != 0)
                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < n; ++i)
                    {
                        // With t = 64 and i = 0 the source is sample 61, whose value on channel 0
                        // is 62.
                        const int from = t + i - delayLength;
                        const float expected = from < 0 ? 0.0f : static_cast<float> (1000 * c + from + 1);
                        ASSERT_EQ ((way == 1 ? output : input).getSample (c, i), expected)
                            << "order " << order << " block " << b << " channel " << c << " sample " << i;
                    }

            t += n;
        }
    }
}
