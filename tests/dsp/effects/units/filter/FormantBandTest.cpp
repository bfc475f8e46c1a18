/*
 * Checks a single formant band and the unit that sums three of them. A band takes a target
 * frequency and gain through set(), and its frequency then glides there in steps unless
 * snapFrequency() puts it on the target at once. Tests of the settled response therefore snap
 * first, while the glide tests snap to a start frequency, choose the smoothing and only then set a
 * new target.
 */
#include "dsp/effects/units/filter/FormantBand.h"
#include "dsp/effects/units/filter/FormantBandUnit.h"
#include "dsp/filter/VowelTable.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** Frequency of the band's largest response, read from its impulse response. */
double peakOfBand (FormantBand& band, double rate)
{
    juce::AudioBuffer<float> in (2, 1 << 15), out (2, 1 << 15);
    SignalTools::fillImpulse (in);
    band.process (juce::dsp::AudioBlock<const float> (in), juce::dsp::AudioBlock<float> (out));
    return SignalTools::peakFrequency (out, 0, rate);
}
} // namespace

TEST (FormantBand, PeaksAtEachFormantOfEveryVowel)
{
    const VowelTable table;
    for (const double rate : { 44100.0, 96000.0 })
        for (int voice = 0; voice < VowelTable::numVoices; ++voice)
            for (int vowel = 0; vowel < VowelTable::numVowels; ++vowel)
                for (const float hz : table.getFormants (vowel, voice).frequencies)
                {
                    // A new band for each formant keeps the ringing of the last one out of the
                    // measurement.
                    FormantBand band;
                    band.prepare ({ rate, 512, 2 });
                    band.set (hz, 1.0f);
                    band.snapFrequency();
                    // The tolerance is relative: a formant at 1000 Hz may peak anywhere from 970
                    // to 1030 Hz.
                    EXPECT_NEAR (peakOfBand (band, rate), hz, 0.03 * hz) << rate << " " << voice << " " << vowel;
                }
}

TEST (FormantBand, PeakGainIsTwoTimesTheBandGain)
{
    FormantBand band;
    band.prepare ({ 48000.0, 4096, 2 });
    band.set (1000.0f, 0.5f);
    band.snapFrequency();
    band.reset(); // snaps the gain ramp

    juce::AudioBuffer<float> in (2, 4096), out (2, 4096);
    double phase = 0.0;
    SignalTools::fillSine (in, 1000.0, 48000.0, 0.25f, phase);
    band.process (juce::dsp::AudioBlock<const float> (in), juce::dsp::AudioBlock<float> (out));
    // A band gain of 0.5 times two gives unity. Only the second half is measured, after the filter
    // has had 2048 samples to settle.
    EXPECT_NEAR (SignalTools::rms (out, 1, 2048) / SignalTools::rms (in, 1, 2048), 1.0f, 0.01f);
}

TEST (FormantBand, FrequencyMovesOncePer32SamplesByTheSmoothing)
{
    FormantBand band;
    band.prepare ({ 48000.0, 512, 2 });
    band.set (500.0f, 1.0f);
    band.snapFrequency();
    // Each update covers a tenth of the distance still left: 500 + 0.1 x 1000 = 600, then 600 +
    // 0.1 x 900 = 690, then 771.
    band.setSmoothing (0.1f);
    band.set (1500.0f, 1.0f);

    juce::AudioBuffer<float> in (2, 512), out (2, 512);
    in.clear();
    juce::dsp::AudioBlock<const float> input (in);
    juce::dsp::AudioBlock<float> output (out);

    // Updates fall on samples 0, 32, 64, ... however the calls split them: after 1 sample
    // one update, after 33 two, after 66 three.
    band.process (input.getSubBlock (0, 1), output.getSubBlock (0, 1));
    EXPECT_FLOAT_EQ (band.getSmoothedFrequency(), 600.0f);
    band.process (input.getSubBlock (0, 32), output.getSubBlock (0, 32));
    EXPECT_FLOAT_EQ (band.getSmoothedFrequency(), 690.0f);
    // This call covers samples 33 to 65, so only the update at sample 64 falls in it.
    band.process (input.getSubBlock (0, 33), output.getSubBlock (0, 33));
    EXPECT_NEAR (band.getSmoothedFrequency(), 1500.0f - 1000.0f * 0.729f, 1e-3f);
}

TEST (FormantBand, GlideDoesNotDependOnTheBlockSize)
{
    juce::AudioBuffer<float> in (2, 2048);
    double phase = 0.0;
    SignalTools::fillSine (in, 700.0, 48000.0, 0.5f, phase);

    std::vector<juce::AudioBuffer<float>> outputs;
    // A glide that advanced once per call would move 32 times as fast with blocks of 1 as with
    // blocks of 32. The size 7 does not divide 32, so its updates also fall inside a block.
    for (const int blockSize : { 1, 7, 32, 512 })
    {
        FormantBand band;
        band.prepare ({ 48000.0, 512, 2 });
        band.set (400.0f, 1.0f);
        band.snapFrequency();
        band.setSmoothing (0.05f);
        band.set (2500.0f, 1.0f);

        juce::AudioBuffer<float> out (2, in.getNumSamples());
        for (int start = 0; start < in.getNumSamples(); start += blockSize)
        {
            // The last block may be shorter: with blocks of 7, 292 of them cover 2044 samples and
            // 4 remain.
            const auto n = (size_t) juce::jmin (blockSize, in.getNumSamples() - start);
            band.process (juce::dsp::AudioBlock<const float> (in).getSubBlock ((size_t) start, n),
                          juce::dsp::AudioBlock<float> (out).getSubBlock ((size_t) start, n));
        }
        outputs.push_back (out);
    }

    // The run with blocks of one sample is the reference for the others.
    for (size_t k = 1; k < outputs.size(); ++k)
        for (int i = 0; i < in.getNumSamples(); ++i)
            ASSERT_FLOAT_EQ (outputs[k].getSample (0, i), outputs[0].getSample (0, i)) << k << " " << i;
}

TEST (FormantBand, StatesSettleAndClear)
{
    FormantBand band;
    band.prepare ({ 48000.0, 512, 2 });
    band.set (800.0f, 1.0f);
    band.snapFrequency();
    juce::AudioBuffer<float> in (2, 64), out (2, 64);
    in.clear();
    // One bad sample, on the left only, is enough to poison a recursive filter for good unless its
    // states are cleaned.
    in.setSample (0, 0, std::numeric_limits<float>::quiet_NaN());
    band.process (juce::dsp::AudioBlock<const float> (in), juce::dsp::AudioBlock<float> (out));

    // The NaN left the states: silence in gives silence out.
    in.clear();
    band.process (juce::dsp::AudioBlock<const float> (in), juce::dsp::AudioBlock<float> (out));
    // NaN never compares equal, so this catches a NaN left behind as well as any remaining
    // ringing.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ (out.getSample (0, i), 0.0f);

    // The input is still silent, so a nonzero first sample can come only from the states just set.
    band.setStates (0.5f);
    band.process (juce::dsp::AudioBlock<const float> (in), juce::dsp::AudioBlock<float> (out));
    EXPECT_NE (out.getSample (1, 0), 0.0f);
}

TEST (FormantBandUnit, SumsItsBandsTimesOnePointEight)
{
    // One band open at the tone with gain 1, the others far away and silent: the tone comes
    // out at 2 x 1.8 of its level.
    FormantBandUnit unit;
    unit.prepare ({ 48000.0, 256, 2 });
    unit.getBand (0).set (1000.0f, 1.0f);
    unit.getBand (1).set (100.0f, 0.0f);
    unit.getBand (2).set (8000.0f, 0.0f);
    for (int b = 0; b < 3; ++b)
        unit.getBand (b).snapFrequency();
    unit.reset();

    juce::AudioBuffer<float> buffer (2, 8192);
    double phase = 0.0;
    SignalTools::fillSine (buffer, 1000.0, 48000.0, 0.1f, phase);
    // The unit works in place, so the input level has to be taken from a copy.
    const juce::AudioBuffer<float> input (buffer);
    SignalTools::processInBlocks (unit, buffer, 256);
    // A tone of amplitude 0.1 should leave at about 0.36, on both channels alike.
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_NEAR (SignalTools::rms (buffer, ch, 4096) / SignalTools::rms (input, ch, 4096), 3.6f, 0.05f) << ch;
}
