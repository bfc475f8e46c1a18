#include "dsp/common/BypassDelay.h"

#include <gtest/gtest.h>

// The processor hears a whole block at once and reads it back piece by piece: each piece
// must come out as if it alone had been pushed, whatever its place in the push and the delay.
TEST (BypassDelay, PiecesReadFromOneLongerPushAreThoseOfPiecesPushedAlone)
{
    constexpr int maximumDelay = 100, span = 150, total = 900;
    const int pieces[] { 64, 1, 37, 48 }; // one span, read in these pieces
    juce::AudioBuffer<float> input (2, total);
    for (int c = 0; c < 2; ++c)
        for (int t = 0; t < total; ++t)
            input.setSample (c, t, static_cast<float> (1000 * c + t + 1));

    for (const int delay : { 0, 5, 63, 100 })
    {
        BypassDelay whole, alone;
        whole.prepare (2, maximumDelay, span);
        alone.prepare (2, maximumDelay, span);
        const auto source = juce::dsp::AudioBlock<float> (input);
        juce::AudioBuffer<float> a (2, span), b (2, span);

        for (int spanStart = 0; spanStart + span <= total; spanStart += span)
        {
            whole.push (source.getSubBlock ((size_t) spanStart, span));

            int start = 0;
            for (const int length : pieces)
            {
                const auto piece = source.getSubBlock ((size_t) (spanStart + start), (size_t) length);
                alone.push (piece);
                const auto fromWhole = juce::dsp::AudioBlock<float> (a).getSubBlock (0, (size_t) length);
                const auto fromAlone = juce::dsp::AudioBlock<float> (b).getSubBlock (0, (size_t) length);
                whole.read (fromWhole, delay, span - start - length);
                alone.read (fromAlone, delay);

                for (int c = 0; c < 2; ++c)
                    for (int i = 0; i < length; ++i)
                        ASSERT_EQ (fromWhole.getSample (c, i), fromAlone.getSample (c, i))
                            << "delay " << delay << ", sample " << spanStart + start + i << ", channel " << c;
                start += length;
            }
        }
    }
}
