#include "dsp/effects/units/delay/CombResonatorUnit.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

namespace
{
/** The comb's response to an impulse, one channel. */
juce::AudioBuffer<float> ring (double rate, float note, float decay, float colour, int length)
{
    CombResonatorUnit comb;
    comb.prepare ({ rate, 512, 1 });
    comb.setNote (note);
    comb.setDecay (decay);
    comb.setColour (colour);
    comb.reset();

    juce::AudioBuffer<float> buffer (1, length);
    buffer.clear();
    buffer.setSample (0, 0, 1.0f);
    SignalTools::processInBlocks (comb, buffer, 512);
    return buffer;
}

/** The frequency within +-5 % of a guess where the response is strongest (0.05 % steps). */
double resonance (const juce::AudioBuffer<float>& buffer, double rate, double guess)
{
    double best = guess;
    float bestLevel = 0.0f;

    for (double f = guess * 0.95; f <= guess * 1.05; f += guess * 0.0005)
    {
        const float level = SignalTools::toneAmplitude (buffer, 0, f, rate);
        if (level > bestLevel)
        {
            bestLevel = level;
            best = f;
        }
    }
    return best;
}
} // namespace

TEST (CombResonatorUnit, RingsAtTheNote)
{
    // A bright colour at the top note leaves too little loop gain to ring.
    struct Case { float note; double hz; float colour; };
    const Case cases[] { { 0.0f, 130.81, 0.0f }, { 21.0f, 440.0, 0.0f }, { 72.0f, 8372.02, 0.0f },
                         { 0.0f, 130.81, 0.8f }, { 21.0f, 440.0, 0.8f } };

    {
        for (const auto& c : cases)
        {
            const float colour = c.colour;
            const auto out = ring (44100.0, c.note, 1.0f, colour, 44100);
            EXPECT_NEAR (resonance (out, 44100.0, c.hz), c.hz, 0.01 * c.hz) << "note " << c.note << " colour " << colour;

            // A loop that rang an octave low would be as strong half-way down.
            EXPECT_GT (SignalTools::decibels (SignalTools::toneAmplitude (out, 0, c.hz, 44100.0)
                                              / SignalTools::toneAmplitude (out, 0, 0.5 * c.hz, 44100.0)), 20.0f)
                << "note " << c.note << " colour " << colour;
        }
    }
}

TEST (CombResonatorUnit, RingsForItsDecayTime)
{
    // The ring time is read from the slope of the decay, as a reverberation time is: a line
    // through the levels of 20 ms windows over the middle half of the expected time, its
    // fall extrapolated to 60 dB.
    for (float decay : { 0.25f, 0.5f, 1.0f })
    {
        const double rate = 44100.0;
        const double expected = CombResonatorUnit::ringSeconds (decay);
        const auto out = ring (rate, 21.0f, decay, 0.0f, static_cast<int> (1.5 * expected * rate));
        const int window = static_cast<int> (0.02 * rate);

        double sumT = 0.0, sumL = 0.0, sumTT = 0.0, sumTL = 0.0;
        int count = 0;
        for (int start = static_cast<int> (0.25 * expected * rate); start < 0.75 * expected * rate; start += window)
        {
            const double t = start / rate;
            const double level = SignalTools::decibels (SignalTools::rms (out, 0, start, window));
            sumT += t; sumL += level; sumTT += t * t; sumTL += t * level;
            ++count;
        }

        const double slope = (count * sumTL - sumT * sumL) / (count * sumTT - sumT * sumT);
        EXPECT_NEAR (-60.0 / slope, expected, 0.1 * expected) << decay;
    }
}

TEST (CombResonatorUnit, DecayZeroPassesOnceWithoutRinging)
{
    const auto out = ring (44100.0, 21.0f, 0.0f, 0.8f, 4410);
    const int period = static_cast<int> (44100.0 / 440.0);
    EXPECT_GT (std::abs (out.getSample (0, SignalTools::peakIndex (out, 0))), 0.5f);
    EXPECT_LT (SignalTools::peakIndex (out, 0), period + 1);
    EXPECT_LT (SignalTools::rms (out, 0, 2 * period), 1.0e-6f);
}

TEST (CombResonatorUnit, NoteChangeGlides)
{
    CombResonatorUnit comb;
    comb.prepare ({ 44100.0, 512, 1 });
    comb.setNote (21.0f);
    comb.reset();
    EXPECT_NEAR (comb.getFrequency(), 440.0f, 0.01f);
    EXPECT_NEAR (comb.getTargetDelay(), 44100.0 / 440.0 - 1.0, 3.0); // the loop filters' phase shortens it slightly

    // A jump of an octave: the memory is read at a distance that moves from the old period to
    // the new one, so the sound after the change is not at the new note at once.
    juce::AudioBuffer<float> buffer (1, 44100);
    double phase = 0.0;
    SignalTools::fillSine (buffer, 440.0, 44100.0, 0.1f, phase);
    SignalTools::processInBlocks (comb, buffer, 512);
    comb.setNote (33.0f);
    SignalTools::fillSine (buffer, 880.0, 44100.0, 0.1f, phase);
    SignalTools::processInBlocks (comb, buffer, 512);
    EXPECT_TRUE (SignalTools::allFinite (buffer));
    EXPECT_NEAR (comb.getFrequency(), 880.0f, 0.02f);
}
