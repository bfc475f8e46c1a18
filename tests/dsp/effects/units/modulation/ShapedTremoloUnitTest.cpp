/*
 * Checks the tremolo by feeding it a constant 1, so that the output is the modulation gain itself.
 * One second at 1 Hz gives exactly one cycle, which lets a sample index be read as a phase. The
 * tests compare that curve with a formula, with a run at another shape or with the other channel,
 * and the last one reads the waveform and shape functions directly.
 */
#include "dsp/effects/units/modulation/ShapedTremoloUnit.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
constexpr double rate = 48000.0;

// The modulation of both channels for a constant input of 1, one second at 1 Hz.
juce::AudioBuffer<float> modulation (float shape, float stereoOffset, int waveform = 0)
{
    ShapedTremoloUnit unit;
    unit.setRate (1.0f);
    unit.setShape (shape);
    unit.setStereoOffset (stereoOffset);
    unit.setWaveform (waveform);
    unit.prepare ({ rate, 512, 2 });

    juce::AudioBuffer<float> buffer (2, (int) rate);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (c), 1.0f, buffer.getNumSamples());
    SignalTools::processInBlocks (unit, buffer, 512);
    return buffer;
}
} // namespace

TEST (ShapedTremoloUnit, ShapeZeroGivesHalfPlusHalfSine)
{
    const auto buffer = modulation (0.0f, 0.0f);
    for (int i = 0; i < buffer.getNumSamples(); i += 97)
    {
        // The phase has already moved one step at the first sample, hence i + 1.
        const double expected = 0.5 + 0.5 * std::sin (juce::MathConstants<double>::twoPi * (i + 1) / rate);
        ASSERT_NEAR (buffer.getSample (0, i), expected, 2.0e-3) << i;
        ASSERT_GE (buffer.getSample (0, i), 0.0f);
        ASSERT_EQ (buffer.getSample (1, i), buffer.getSample (0, i)); // offset 0 copies
    }
}

TEST (ShapedTremoloUnit, ShapeNearOneIsNearlySquareAndAboveIsHeldAt099)
{
    const auto square = modulation (0.99f, 0.0f);
    int nearEnds = 0;
    for (int i = 0; i < square.getNumSamples(); ++i)
        nearEnds += (square.getSample (0, i) < 0.05f || square.getSample (0, i) > 0.95f) ? 1 : 0;
    // At least 80 percent of the cycle, 38400 of 48000 samples, must lie within 0.05 of either
    // end.
    EXPECT_GT (nearEnds, square.getNumSamples() * 8 / 10);

    const auto beyond = modulation (5.0f, 0.0f);
    // Exact equality, because a shape held at 0.99 has to give the very same run.
    for (int i = 0; i < beyond.getNumSamples(); i += 101)
        ASSERT_EQ (beyond.getSample (0, i), square.getSample (0, i)) << i;
}

TEST (ShapedTremoloUnit, StereoOffsetMovesTheRightChannelByThatFractionOfACycle)
{
    const auto buffer = modulation (0.0f, 0.25f);
    const int quarter = (int) rate / 4;
    // The right channel runs ahead: at i = 0 it already has the left's value at sample 12000, the
    // crest of the sine. The loop stops a quarter early because the left has no samples beyond the
    // buffer to compare with.
    for (int i = 0; i + quarter < buffer.getNumSamples(); i += 89)
        ASSERT_NEAR (buffer.getSample (1, i), buffer.getSample (0, i + quarter), 2.0e-3) << i;
}

TEST (ShapedTremoloUnit, WaveformsFollowTheDisplayCurves)
{
    ShapedTremoloUnit unit;
    EXPECT_NEAR (unit.waveformValue (0, 0.25f), 1.0f, 1.0e-3f);
    EXPECT_NEAR (unit.waveformValue (1, 0.0f), -1.0f, 1.0e-3f);
    // The curve climbs from -1 to 1 in half a cycle, a slope of 4. A peak about 0.004 of a cycle
    // from the nearest point reads about 0.984, which the wider tolerance allows.
    EXPECT_NEAR (unit.waveformValue (1, 0.5f), 1.0f, 2.0e-2f); // between two of the 128 points
    EXPECT_GT (unit.waveformValue (2, 0.2f), unit.waveformValue (2, 0.6f)); // falling
    EXPECT_LT (unit.waveformValue (3, 0.2f), unit.waveformValue (3, 0.6f)); // rising
    // The ends of the waveform, -1 and 1, map to gains 0 and 1, and a shape of 0.7 must not move
    // them.
    EXPECT_FLOAT_EQ (ShapedTremoloUnit::shapeValue (-1.0f, 0.7f), 0.0f);
    EXPECT_FLOAT_EQ (ShapedTremoloUnit::shapeValue (1.0f, 0.7f), 1.0f);
}
