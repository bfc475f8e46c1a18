/*
 * Checks the pair of LFO generators: defaults and tempo, the sine shape and gate, the phase
 * derived from a song position, and the free-running accumulator. Generator fields are read
 * directly where the state matters more than the output. Tests that need a rate from the first
 * sample call reset() after setRate().
 */
#include "dsp/effects/parts/TwoChannelLfoPair.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (TwoChannelLfoPair, StartsFromItsDefaultsAndCountsTempoBelowTenAsTen)
{
    TwoChannelLfoPair lfo;
    for (int g = 0; g < 2; ++g)
    {
        EXPECT_EQ (lfo.getGenerator (g).sampleRate, 48000.0f);
        // 24000 samples per beat at 48 kHz corresponds to 120 beats per minute.
        EXPECT_EQ (lfo.getGenerator (g).samplesPerBeat, 24000.0f);
        EXPECT_EQ (lfo.getGenerator (g).rateRamp.getTargetValue(), 0.1f);
    }

    lfo.prepare ({ 96000.0, 512, 2 });
    lfo.setTempo (3.0f);
    EXPECT_EQ (lfo.getGenerator (0).tempo, 10.0f);
    EXPECT_FLOAT_EQ (lfo.getGenerator (1).samplesPerBeat, 96000.0f * 60.0f / 10.0f);
    lfo.setTempo (150.0f);
    EXPECT_FLOAT_EQ (lfo.getGenerator (0).samplesPerBeat, 38400.0f);
}

TEST (TwoChannelLfoPair, SineShapeStartsAtZeroAndInverts)
{
    struct Case { float phase, value; };
    // These values follow (1 - cos (2 pi phase)) / 2, so the shape stays within 0 to 1 and
    // inverting it means taking it from 1.
    const Case cases[] { { 0.0f, 0.0f }, { 0.25f, 0.5f }, { 0.5f, 1.0f }, { 0.75f, 0.5f } };

    juce::AudioBuffer<float> buffer (2, 4);
    for (int i = 0; i < 4; ++i)
    {
        buffer.setSample (0, i, cases[i].phase);
        buffer.setSample (1, i, cases[i].phase);
    }
    juce::dsp::AudioBlock<float> block (buffer);
    TwoChannelLfoPair::applySineShape (block.getSingleChannelBlock (0), false);
    TwoChannelLfoPair::applySineShape (block.getSingleChannelBlock (1), true);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR (buffer.getSample (0, i), cases[i].value, 1e-3f);
        EXPECT_NEAR (buffer.getSample (1, i), 1.0f - cases[i].value, 1e-3f);
    }

    EXPECT_TRUE (TwoChannelLfoPair::isGateOn (0.51f));
    // The threshold itself counts as off.
    EXPECT_FALSE (TwoChannelLfoPair::isGateOn (0.5f));
}

TEST (TwoChannelLfoPair, PositionSyncPlacesEachPhase)
{
    TwoChannelLfoPair lfo;
    lfo.prepare ({ 48000.0, 512, 2 });
    lfo.setRate (0, 0.0f);
    lfo.reset();
    // The last two arguments multiply into cycles per beat: 0.5 x 1 gives 0.5, and 0.25 x 3 gives
    // 0.75.
    lfo.setSyncSettings (0, 0.5f, 1.0f);
    lfo.setSyncSettings (1, 0.25f, 3.0f);

    lfo.syncToPosition (5.5); // not synced: nothing moves
    EXPECT_EQ (lfo.getGenerator (0).phase, 0.0);

    lfo.setSync (true);
    lfo.syncToPosition (-5.5); // the magnitude counts
    // 0.5 x 5.5 is 2.75, leaving 0.75; for the other generator 0.75 x 5.5 is 4.125, leaving 0.125.
    EXPECT_NEAR (lfo.getGenerator (0).phase, 0.75, 1e-9);   // frac (0.5 x 5.5)
    EXPECT_NEAR (lfo.getGenerator (1).phase, 0.125, 1e-9);  // frac (0.75 x 5.5)

    // The phase generators carry on from there.
    juce::AudioBuffer<float> phases (2, 8);
    lfo.process (juce::dsp::AudioBlock<float> (phases), 8);
    // The tolerance leaves room for eight small steps, while a restart from zero would fail.
    EXPECT_NEAR (phases.getSample (0, 7), 0.75f, 0.02f);
}

TEST (TwoChannelLfoPair, FreeAccumulatorWrapsAndLevelStaysFinite)
{
    TwoChannelLfoPair lfo;
    lfo.prepare ({ 48000.0, 512, 2 });
    lfo.setRate (1, 0.1f);
    lfo.reset();
    float out[12] {};
    // The rate 0.1 times 2.5 rounds to exactly 0.25 in float, and its sums up to 1 are exact too,
    // so the edge at 1 can be tested with equality.
    lfo.processFree (1, out, 12, 2.5f); // 0.25 per sample
    EXPECT_EQ (out[0], 0.25f);
    EXPECT_EQ (out[3], 1.0f);            // reaching 1 is not passing it
    EXPECT_EQ (out[4], 0.25f);           // passed 1: less 1
    for (float v : out)
        EXPECT_LE (v, 1.0f + 1e-6f);

    EXPECT_FLOAT_EQ (TwoChannelLfoPair::level (1.0f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ (TwoChannelLfoPair::level (0.0f, 0.0f), 2.0f);
    // A NaN compares unequal to everything, so this passes just when the 0/0 case is turned into a
    // real zero.
    EXPECT_EQ (TwoChannelLfoPair::level (-1.0f, 1.0f), 0.0f); // 0/0
}
