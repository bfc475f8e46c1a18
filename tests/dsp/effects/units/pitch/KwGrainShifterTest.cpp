#include "dsp/effects/units/pitch/KwGrainShifter.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
float pitchFor (float semitones) { return std::pow (2.0f, semitones / 12.0f) - 1.0f; }
} // namespace

TEST (KwGrainShifter, ShiftsByTheRatioOfItsPitch)
{
    // A 50 ms grain holds 22 periods of 440 Hz, so the shifted pitch is one of the output's lines.
    struct Case { float semitones; double expected; double sampleRate; };
    const Case cases[] { { 12.0f, 880.0, 48000.0 }, { -12.0f, 220.0, 48000.0 }, { 7.0f, 659.255, 44100.0 },
                         { 0.5f, 452.893, 48000.0 } };

    for (const auto& c : cases)
    {
        KwGrainShifter shifter;
        shifter.setPitch (pitchFor (c.semitones));
        shifter.setGrainLength (0.05f);
        shifter.prepare ({ c.sampleRate, 512, 2 });

        juce::AudioBuffer<float> buffer (2, 65536 + 8192);
        double phase = 0.0;
        SignalTools::fillSine (buffer, 440.0, c.sampleRate, 0.5f, phase);
        SignalTools::processInBlocks (shifter, buffer, 512);

        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR (SignalTools::peakFrequency (buffer, channel, c.sampleRate, 8192) / c.expected, 1.0, 0.005)
                << c.semitones;
    }
}

TEST (KwGrainShifter, DistancesStayWithinFiveToHundredFiftyMilliseconds)
{
    struct Case { float semitones; float length; double sampleRate; int blockSize; };
    const Case cases[] { { 12.0f, 0.005f, 22050.0, 64 }, { -12.0f, 0.15f, 48000.0, 512 },
                         { 12.0f, 0.3f, 192000.0, 4096 }, { 0.0f, 0.001f, 44100.0, 1 } };

    for (const auto& c : cases)
    {
        KwGrainShifter shifter;
        shifter.setPitch (pitchFor (c.semitones));
        shifter.setGrainLength (c.length);
        shifter.prepare ({ c.sampleRate, (juce::uint32) c.blockSize, 2 });

        juce::AudioBuffer<float> buffer (2, c.blockSize);
        double phase = 0.0;
        for (int block = 0; block < 20000 / c.blockSize + 10; ++block)
        {
            SignalTools::fillSine (buffer, 300.0, c.sampleRate, 0.5f, phase);
            SignalTools::processInBlocks (shifter, buffer, c.blockSize);
            EXPECT_GE (shifter.getShortestDistance(), 0.005f);
            EXPECT_LE (shifter.getLongestDistance(), 0.15f);
            EXPECT_TRUE (SignalTools::allFinite (buffer));
        }
    }
}

TEST (KwGrainShifter, GrainsStartWithTheGrainLengthAndLatchAtAWrap)
{
    // Before any grain met its window's zero, both read over the whole grain length.
    KwGrainShifter shifter;
    shifter.setGrainLength (0.08f);
    shifter.prepare ({ 48000.0, 256, 2 });
    EXPECT_FLOAT_EQ (shifter.getLatchedLength (0), 0.08f);
    EXPECT_FLOAT_EQ (shifter.getLatchedLength (1), 0.08f);

    // At 22.05 kHz an octave up with 5 ms grains steps about 0.009 of a cycle per sample,
    // often past the narrow zero of the window. In a 64-sample block one of the grains
    // always wraps, and the wrap takes the new length.
    for (int before = 1; before <= 30; ++before)
    {
        KwGrainShifter fast;
        fast.setPitch (1.0f);
        fast.setGrainLength (0.0055f);
        fast.prepare ({ 22050.0, 64, 2 });

        juce::AudioBuffer<float> buffer (2, 64);
        buffer.clear();
        for (int block = 0; block < before; ++block)
            SignalTools::processInBlocks (fast, buffer, 64);

        fast.setGrainLength (0.005f);
        SignalTools::processInBlocks (fast, buffer, 64);
        EXPECT_TRUE (fast.getLatchedLength (0) == 0.005f || fast.getLatchedLength (1) == 0.005f) << before;
    }
}

TEST (KwGrainShifter, PitchZeroGivesTheDelayedWindowedInput)
{
    // A still grain phase reads at fixed distances; two Hann windows sum to 1, so a DC input
    // leaves at 0.85 of its level.
    KwGrainShifter shifter;
    shifter.prepare ({ 48000.0, 128, 2 });

    juce::AudioBuffer<float> buffer (2, 24000);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.5f, buffer.getNumSamples());

    SignalTools::processInBlocks (shifter, buffer, 128);
    EXPECT_NEAR (buffer.getSample (0, 23999), 0.85f * 0.5f, 1.0e-4f);
    EXPECT_NEAR (buffer.getSample (1, 23999), 0.85f * 0.5f, 1.0e-4f);
}
