/*
 * Holds a ladder filter with a separate right-channel cutoff to the JUCE ladder, sample by sample.
 * Both filters run the same noise through settledLadder, and expectSameChannel compares one output
 * channel at a time. As the JUCE ladder has one cutoff for both channels, a case with an offset
 * needs two reference runs, one for each side. The last test looks at the states that a mode
 * change clears or keeps.
 */
#include "dsp/filter/OffsetLadderFilter.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
using Mode = OffsetLadderFilter::Mode;
constexpr double sampleRate = 48000.0;
constexpr int length = 4096;

// Both channels get the same samples, so any difference between the output channels comes from the
// filter. The fixed seed makes each call with the same amplitude return the same noise.
juce::AudioBuffer<float> noise (float amplitude)
{
    juce::AudioBuffer<float> buffer (2, length);
    juce::Random random (7);
    for (int i = 0; i < length; ++i)
    {
        const float x = amplitude * (2.0f * random.nextFloat() - 1.0f);
        buffer.setSample (0, i, x);
        buffer.setSample (1, i, x);
    }
    return buffer;
}

/** A copy of the input through a ladder settled at its settings (both ladders share the
    setter names used here). */
template <typename Ladder>
juce::AudioBuffer<float> settledLadder (Ladder& ladder, Mode mode, float resonance, const juce::AudioBuffer<float>& input)
{
    ladder.setMode (mode);
    ladder.setResonance (resonance);
    // The reset comes after all settings, the cutoff set by the callers included, so that smoothed
    // values start at their targets. Otherwise the first samples would compare two ramps and not
    // two settled filters.
    ladder.reset();

    auto output = input;
    juce::dsp::AudioBlock<float> block (output);
    ladder.process (juce::dsp::ProcessContextReplacing<float> (block));
    return output;
}

juce::AudioBuffer<float> frameworkLadder (Mode mode, float cutoff, float resonance, const juce::AudioBuffer<float>& input)
{
    juce::dsp::LadderFilter<float> ladder;
    ladder.prepare ({ sampleRate, (juce::uint32) length, 2 });
    ladder.setCutoffFrequencyHz (cutoff);
    return settledLadder (ladder, mode, resonance, input);
}

juce::AudioBuffer<float> offsetLadder (Mode mode, float cutoff, float offset, float resonance,
                                       const juce::AudioBuffer<float>& input)
{
    OffsetLadderFilter ladder;
    ladder.prepare ({ sampleRate, (juce::uint32) length, 2 });
    ladder.setOffset (offset);
    ladder.setCutoff (cutoff);
    return settledLadder (ladder, mode, resonance, input);
}

// The expected signal is read from channel 0 whatever channel is tested, which works because the
// reference has equal channels. A mismatch ends this call at its first bad sample, but the calling
// test goes on.
void expectSameChannel (const juce::AudioBuffer<float>& actual, int channel, const juce::AudioBuffer<float>& expected,
                        const std::string& what)
{
    for (int i = 0; i < length; ++i)
        ASSERT_FLOAT_EQ (actual.getSample (channel, i), expected.getSample (0, i)) << what << " sample " << i;
}
} // namespace

TEST (OffsetLadderFilter, WithoutOffsetFollowsTheFrameworkLadderInEveryMode)
{
    const auto input = noise (0.8f);

    for (auto mode : { Mode::LPF12, Mode::HPF12, Mode::BPF12, Mode::LPF24, Mode::HPF24, Mode::BPF24 })
        for (float resonance : { 0.0f, 0.6f, 1.0f })
        {
            const auto expected = frameworkLadder (mode, 1200.0f, resonance, input);
            const auto actual = offsetLadder (mode, 1200.0f, 0.0f, resonance, input);
            const auto what = "mode " + std::to_string ((int) mode) + " resonance " + std::to_string (resonance);
            expectSameChannel (actual, 0, expected, what);
            expectSameChannel (actual, 1, expected, what);
        }
}

TEST (OffsetLadderFilter, RightChannelCutoffSitsOctavesAwayWithinItsLimits)
{
    struct Case { float cutoff, offset, rightCutoff; };
    // The right cutoff is cutoff * 2^offset within 20 to 22000 Hz at this rate: 300 * 2^0.5 is
    // about 424, 5000 * 8 = 40000 is cut to 22000, and 100 / 32 = 3.125 is raised to 20.
    const Case cases[] { { 1000.0f, 1.0f, 2000.0f }, { 1000.0f, -1.0f, 500.0f }, { 300.0f, 0.5f, 300.0f * std::sqrt (2.0f) },
                         { 5000.0f, 3.0f, 22000.0f },   // min (fs / 2, 22000)
                         { 100.0f, -5.0f, 20.0f } };

    const auto input = noise (0.5f);

    for (const auto& c : cases)
    {
        const auto actual = offsetLadder (Mode::LPF24, c.cutoff, c.offset, 0.4f, input);
        const auto what = "offset " + std::to_string (c.offset);
        // The left channel must follow the plain cutoff even when the right one is clamped.
        expectSameChannel (actual, 0, frameworkLadder (Mode::LPF24, c.cutoff, 0.4f, input), what);
        expectSameChannel (actual, 1, frameworkLadder (Mode::LPF24, c.rightCutoff, 0.4f, input), what);
    }
}

TEST (OffsetLadderFilter, ANewModeClearsTheStatesAndTheSameModeKeepsThem)
{
    // Returns the left channel's peak over 64 samples of silence that follow a block of noise,
    // with setMode called in between. Zero input means that a nonzero result can come only from
    // states that survived the call.
    const auto ringingAfter = [] (Mode second)
    {
        OffsetLadderFilter ladder;
        ladder.prepare ({ sampleRate, (juce::uint32) length, 2 });
        ladder.setMode (Mode::LPF24);
        ladder.setCutoff (500.0f);
        ladder.setResonance (0.7f);

        auto buffer = noise (0.5f);
        juce::dsp::AudioBlock<float> block (buffer);
        ladder.process (juce::dsp::ProcessContextReplacing<float> (block));

        ladder.setMode (second);
        // A view of the first 64 samples of buffer, not a copy, so the filter's output can be read
        // from buffer below.
        auto silence = block.getSubBlock (0, 64);
        silence.clear();
        ladder.process (juce::dsp::ProcessContextReplacing<float> (silence));
        return buffer.getMagnitude (0, 0, 64);
    };

    EXPECT_GT (ringingAfter (Mode::LPF24), 1.0e-3f);
    EXPECT_EQ (ringingAfter (Mode::HPF24), 0.0f);
    EXPECT_EQ (ringingAfter (Mode::BPF24), 0.0f);
}
