#include "dsp/effects/units/pitch/KwGrainShifter2.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
juce::AudioBuffer<float> shiftedSine (KwGrainShifter2& shifter, double sampleRate, double hz, int length)
{
    juce::AudioBuffer<float> buffer (2, length);
    double phase = 0.0;
    SignalTools::fillSine (buffer, hz, sampleRate, 0.5f, phase);
    SignalTools::processInBlocks (shifter, buffer, 512);
    return buffer;
}
} // namespace

TEST (KwGrainShifter2, ShiftsBySemitonesWithFixedLengths)
{
    struct Case { float semitones; double expected; };
    const Case cases[] { { 12.0f, 880.0 }, { -12.0f, 220.0 }, { 7.0f, 659.255 } };

    for (const auto& c : cases)
    {
        KwGrainShifter2 shifter;
        shifter.setPitch (std::pow (2.0f, c.semitones / 12.0f) - 1.0f);
        // A 50 ms grain holds 22 periods of the input, so the output's lines (the input
        // plus multiples of the grain rate) include the shifted pitch itself.
        shifter.setBaseLength (45.0f / 145.0f);
        shifter.prepare ({ 48000.0, 512, 2 });

        const auto out = shiftedSine (shifter, 48000.0, 440.0, 65536 + 8192);
        for (int channel = 0; channel < 2; ++channel)
            EXPECT_NEAR (SignalTools::peakFrequency (out, channel, 48000.0, 8192) / c.expected, 1.0, 0.005)
                << c.semitones;
    }
}

TEST (KwGrainShifter2, GrainsTakeRandomLengthsAndStillShift)
{
    KwGrainShifter2 shifter;
    shifter.setPitch (std::pow (2.0f, 7.0f / 12.0f) - 1.0f);
    shifter.setBaseLength (0.2f);
    shifter.setRandomAmount (0.6f);
    shifter.prepare ({ 44100.0, 256, 2 });

    std::set<float> lengths;
    juce::AudioBuffer<float> buffer (2, 256);
    double phase = 0.0;
    float above = 0.0f, total = 0.0f;

    for (int block = 0; block < 400; ++block)
    {
        SignalTools::fillSine (buffer, 440.0, 44100.0, 0.5f, phase);
        SignalTools::processInBlocks (shifter, buffer, 256);
        EXPECT_TRUE (SignalTools::allFinite (buffer));

        for (int grain = 0; grain < 2; ++grain)
        {
            const float length = shifter.getLatchedLength (grain);
            EXPECT_GE (length, 0.005f);
            EXPECT_LE (length, 0.15f);
            lengths.insert (length);
        }

        // Energy above the input's frequency against all of it, by a crude split.
        if (block > 20)
        {
            above += SignalTools::toneAmplitude (buffer, 0, 659.26, 44100.0) + SignalTools::toneAmplitude (buffer, 0, 740.0, 44100.0);
            total += SignalTools::toneAmplitude (buffer, 0, 440.0, 44100.0);
        }
    }

    EXPECT_GT (lengths.size(), 20u);
    EXPECT_GT (above, 2.0f * total);
}

TEST (KwGrainShifter2, DrawOfOneStaysBelowTheTop)
{
    EXPECT_FLOAT_EQ (KwGrainShifter2::grainLengthSeconds (0.0f, 1.0f, 1.0f), 0.9999999f * 0.145f + 0.005f);
    EXPECT_FLOAT_EQ (KwGrainShifter2::grainLengthSeconds (0.5f, 0.9f, 1.0f), 0.15f);
    EXPECT_FLOAT_EQ (KwGrainShifter2::grainLengthSeconds (0.0f, 0.0f, 0.0f), 0.005f);
}

TEST (KwGrainShifter2, HeldGrainsGiveTheWindowedDelayedInput)
{
    // Pitch 0 stops the grain phase: each grain reads at a fixed distance, so a DC input
    // comes out as DC times the two windows, which sum to 1.
    KwGrainShifter2 shifter;
    shifter.prepare ({ 48000.0, 128, 2 });

    juce::AudioBuffer<float> buffer (2, 48000);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 0.25f, buffer.getNumSamples());

    SignalTools::processInBlocks (shifter, buffer, 128);
    EXPECT_NEAR (buffer.getSample (0, 47999), 0.25f, 1.0e-4f);
    EXPECT_NEAR (buffer.getSample (1, 47999), 0.25f, 1.0e-4f);
}
