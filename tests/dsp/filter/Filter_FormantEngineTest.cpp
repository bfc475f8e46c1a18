/*
 * Checks the formant filter from the inside out: first the vowel table, then one band, then the
 * gliding vowel filter, and last the whole engine that mixes four of them by an XY position. The
 * engine tests write settings into the rig's filterData and run at least one block before reading
 * the published position, weights, LFO rate or formants, because these are worked out while a
 * block is processed. Most expected values are computed by hand or taken from the table, not from
 * recorded output.
 */
#include "dsp/filter/Filter_FormantEngine.h"
#include "tests/support/FilterEngineRig.h"

#include <complex>

namespace
{
using FormantRig = FilterEngineRig<Filter_FormantEngine>;

// Expected values come from the table itself, so the engine tests check which vowel and voice are
// chosen; the VowelTable test pins the numbers.
std::array<float, 3> formantsOf (int vowel, int voice)
{
    return VowelTable().getFormants (vowel, voice).frequencies;
}

// Angle about the centre (0.5, 0.5), from -pi to pi. It jumps where the two ends meet, so
// differences have to be wrapped.
float angleOf (Filter_FormantEngine::Position p)
{
    return std::atan2 (p.y - 0.5f, p.x - 0.5f);
}
} // namespace

TEST (VowelTable, HoldsTheFormantsOfEachVoiceAndTheGainsOfEachVowel)
{
    // Gains depend on the vowel alone: vowel 4 has the same three for voices 2 and 0, while its
    // frequencies differ. An invalid vowel falls back to 0, but an invalid voice goes to the
    // nearer end, so 7 reads voice 2 and -3 reads voice 0.
    struct Case { int vowel; int voice; std::array<float, 3> frequencies; std::array<float, 3> gains; };
    const Case cases[] {
        { 0, 0, { 730.0f, 1090.0f, 2440.0f }, { 0.8913f, 0.5623f, 0.0398f } },
        { 1, 1, { 610.0f, 2330.0f, 2990.0f }, { 0.8414f, 0.1496f, 0.0668f } },
        { 2, 2, { 530.0f, 2730.0f, 3600.0f }, { 0.8414f, 0.0841f, 0.0531f } },
        { 3, 0, { 570.0f, 840.0f, 2410.0f }, { 1.0f, 0.4467f, 0.02f } },
        { 4, 2, { 560.0f, 1410.0f, 3310.0f }, { 0.8913f, 0.2512f, 0.02f } },
        { 5, 1, { 850.0f, 1220.0f, 2810.0f }, { 0.8913f, 0.5623f, 0.0398f } },   // vowel outside: "A"
        { -1, 0, { 730.0f, 1090.0f, 2440.0f }, { 0.8913f, 0.5623f, 0.0398f } },
        { 4, 7, { 560.0f, 1410.0f, 3310.0f }, { 0.8913f, 0.2512f, 0.02f } },     // voice clamped
        { 4, -3, { 440.0f, 1020.0f, 2240.0f }, { 0.8913f, 0.2512f, 0.02f } },
    };

    for (const auto& c : cases)
    {
        const auto formants = VowelTable().getFormants (c.vowel, c.voice);
        EXPECT_EQ (formants.frequencies, c.frequencies) << c.vowel << " " << c.voice;
        EXPECT_EQ (formants.gains, c.gains) << c.vowel << " " << c.voice;
    }
}

TEST (VowelFormantBand, IsABandPassPeakingAtItsFrequencyWithGainQ)
{
    VowelFormantBand band;
    band.prepare (48000.0);
    band.setGlideCoefficient (1.0f); // straight to the target
    band.setTargetFrequency (1000.0f);
    band.setQTarget (5.0f);
    band.reset();

    // The analog band-pass s / (s^2 + s / Q + 1) at the prewarped frequency.
    const auto expected = [] (double frequency)
    {
        // Test frequency relative to the peak, after the warping of the bilinear transform. At
        // 1000 Hz w is 1, so s * s + 1 is 0 and s / (s / 5) leaves 5, about 14 dB: the gain at the
        // peak equals Q.
        const double w = std::tan (juce::MathConstants<double>::pi * frequency / 48000.0)
                         / std::tan (juce::MathConstants<double>::pi * 1000.0 / 48000.0);
        const std::complex<double> s (0.0, w);
        return SignalTools::decibels (static_cast<float> (std::abs (s / (s * s + s / 5.0 + 1.0))));
    };

    for (double frequency : { 250.0, 1000.0, 2000.0, 8000.0 })
    {
        // The band keeps its state from one frequency to the next. It rings for about Q / (pi x
        // 1000 Hz) = 1.6 ms, so in a 0.2 s buffer the previous tone has long died away.
        juce::AudioBuffer<float> in (2, 9600), out (2, 9600);
        double phase = 0.0;
        SignalTools::fillSine (in, frequency, 48000.0, 0.1f, phase);
        band.process (juce::dsp::AudioBlock<const float> (in), juce::dsp::AudioBlock<float> (out));

        const float gain = SignalTools::decibels (SignalTools::rms (out, 1, 4800) / SignalTools::rms (in, 1, 4800));
        EXPECT_NEAR (gain, expected (frequency), 0.1f) << frequency;
    }

    EXPECT_NEAR (expected (1000.0), SignalTools::decibels (5.0f), 1.0e-4f);
}

TEST (KwVowelFilter2, FormantsGlideHalfwayInTheGlideTime)
{
    EXPECT_FLOAT_EQ (KwVowelFilter2::glideTime (0.5f), 0.03f);
    EXPECT_FLOAT_EQ (KwVowelFilter2::glideTime (1.0f), 0.6f);
    EXPECT_FLOAT_EQ (KwVowelFilter2::glideTime (0.0f), 0.0009f);

    for (float glide : { 0.5f, 0.8f })
    {
        KwVowelFilter2 filter;
        filter.prepare ({ 48000.0, 480, 2 });
        filter.setGlide (glide);
        filter.setVowel (0, 0, false, {}, 0.0f);

        juce::AudioBuffer<float> buffer (2, 480);
        const auto runFor = [&] (double seconds)
        {
            // A block of 480 samples lasts 10 ms, hence 100 blocks a second; a glide time of 0.03
            // s becomes three blocks. Silence is enough as input because only the smoothed
            // frequency is read.
            for (int b = 0; b < juce::roundToInt (seconds * 100.0); ++b)
            {
                buffer.clear();
                juce::dsp::AudioBlock<float> block (buffer);
                filter.process (juce::dsp::ProcessContextReplacing<float> (block));
            }
        };

        runFor (3.0); // settled on vowel "A"
        ASSERT_NEAR (filter.getBand (0).getSmoothedFrequency(), 730.0f, 0.5f);

        filter.setVowel (2, 0, false, {}, 0.0f); // "I": F1 390 Hz
        // One glide time covers half the way, not all of it: (730 + 390) / 2 = 560 Hz.
        runFor (KwVowelFilter2::glideTime (glide));
        EXPECT_NEAR (filter.getBand (0).getSmoothedFrequency(), 560.0f, 8.0f) << glide;
    }
}

TEST (Filter_FormantEngine, XYPositionSetsTheCornerWeights)
{
    // Bilinear: V1 low x high y, V2 high x high y, V3 low x low y, V4 high x low y.
    struct Case { float x; float y; std::array<float, 4> weights; };
    // At (0.75, 0.25) V1 is 0.25 x 0.25 = 0.0625, V2 0.75 x 0.25 = 0.1875, V3 0.25 x 0.75 = 0.1875
    // and V4 0.75 x 0.75 = 0.5625. The four add up to 1.
    const Case cases[] {
        { 0.5f, 0.5f, { 0.25f, 0.25f, 0.25f, 0.25f } },
        { 0.0f, 0.0f, { 0.0f, 0.0f, 1.0f, 0.0f } },
        { 1.0f, 1.0f, { 0.0f, 1.0f, 0.0f, 0.0f } },
        { 0.0f, 1.0f, { 1.0f, 0.0f, 0.0f, 0.0f } },
        { 1.0f, 0.0f, { 0.0f, 0.0f, 0.0f, 1.0f } },
        { 0.75f, 0.25f, { 0.0625f, 0.1875f, 0.1875f, 0.5625f } },
        { 0.25f, 0.5f, { 0.375f, 0.125f, 0.375f, 0.125f } },
    };

    for (const auto& c : cases)
    {
        FormantRig rig;
        rig.filterData.formant.x.base = c.x;
        rig.filterData.formant.y.base = c.y;
        rig.runSine (rig.engine, 500.0);

        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR (rig.engine.getWeightTarget (k), c.weights[(size_t) k], 0.01f) << c.x << ", " << c.y << " V" << k + 1;
    }

    FormantRig rig;
    rig.runSine (rig.engine, 500.0);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ (rig.engine.getWeightTarget (k), 0.25f) << "exactly at the centre, V" << k + 1;

    // Modulation moves the position, which the engine publishes.
    rig.modulate (rig.filterData.formant.x, 3, 0.25f, 1.0f);
    rig.runSine (rig.engine, 500.0);
    EXPECT_FLOAT_EQ (rig.engine.getXYPosition().x, 0.75f);
    EXPECT_FLOAT_EQ (rig.engine.getXYPosition().y, 0.5f);
    // With x at 0.5 + 0.25 = 0.75, V2 aims at about 0.75 x 0.5 = 0.375, up from 0.25.
    EXPECT_GT (rig.engine.getWeightTarget (1), 0.35f);
}

TEST (Filter_FormantEngine, VowelVoiceAndMorphComeFromTheirSettingsWithinBounds)
{
    // Vowel: truncated after modulation (4 vowels per unit of offset), wrapped once below 0.
    struct Case { float base; float offset; int vowel; int voice; int tableVoice; };
    // Offset -0.25 x 4 gives -1, which wraps to 4. Base -7 gains 5 only once, is still negative at
    // -2 and stops at 0, while 7 stops at 4. 1.0e30 does not fit an int, so it has to be limited
    // before the conversion, whose result would otherwise be undefined.
    const Case cases[] {
        { 2.0f, 0.0f, 2, 1, 1 }, { 2.9f, 0.0f, 2, 0, 0 }, { -1.0f, 0.0f, 4, 2, 2 }, { 0.0f, -0.25f, 4, 0, 0 },
        { 7.0f, 0.0f, 4, 0, 0 }, { -7.0f, 0.0f, 0, 0, 0 }, { 1.0e30f, 0.0f, 4, 0, 0 }, { 0.0f, 0.5f, 2, 0, 0 },
        { 3.0f, 0.0f, 3, 9, 2 }, { 3.0f, 0.0f, 3, -4, 0 },
    };

    for (const auto& c : cases)
    {
        FormantRig rig;
        auto& filter = rig.filterData.formant.filters[1];
        filter.vowel.base = c.base;
        filter.voice = c.voice;
        if (c.offset != 0.0f)
            rig.modulate (filter.vowel, 7, c.offset, 1.0f);

        rig.runSine (rig.engine, 500.0);
        EXPECT_EQ (rig.engine.getVowelFilter (1).getFormantFrequencies(), formantsOf (c.vowel, c.tableVoice))
            << c.base << " + " << c.offset << ", voice " << c.voice;
    }

    // Morph: 0, 0.5 and 1 land exactly on the three vowels; in between they interpolate.
    struct MorphCase { float position; std::array<float, 3> frequencies; };
    const auto first = formantsOf (1, 1), second = formantsOf (4, 1), third = formantsOf (0, 1);
    // Each half of the range spans one pair of vowels. Position 0.875 is (0.875 - 0.5) / 0.5 =
    // 0.75 of the way from the second to the third, hence the weights 0.25 and 0.75; -3 and 8 stop
    // at the ends.
    const MorphCase morphs[] {
        { 0.0f, first }, { 0.5f, second }, { 1.0f, third }, { -3.0f, first }, { 8.0f, third },
        { 0.25f, { 0.5f * (first[0] + second[0]), 0.5f * (first[1] + second[1]), 0.5f * (first[2] + second[2]) } },
        { 0.875f, { 0.25f * second[0] + 0.75f * third[0], 0.25f * second[1] + 0.75f * third[1], 0.25f * second[2] + 0.75f * third[2] } },
    };

    for (const auto& m : morphs)
    {
        FormantRig rig;
        auto& filter = rig.filterData.formant.filters[3];
        filter.morph = true;
        filter.voice = 1;
        filter.morphVowels[0] = 1;
        filter.morphVowels[1] = 4;
        filter.morphVowels[2] = 12; // outside 0..4: vowel "A"
        filter.morphPos.base = m.position;

        rig.runSine (rig.engine, 500.0);
        const auto& frequencies = rig.engine.getVowelFilter (3).getFormantFrequencies();
        for (size_t i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ (frequencies[i], m.frequencies[i]) << "position " << m.position << " F" << i + 1;
    }
}

TEST (Filter_FormantEngine, FiltersShapeTheSpectrumAroundTheirFormants)
{
    // Only V3 sounds at the low corner; vowel "A" of men has formants at 730, 1090 and 2440 Hz.
    FormantRig rig;
    rig.filterData.formant.x.base = 0.0f;
    rig.filterData.formant.y.base = 0.0f;
    rig.filterData.formant.filters[2].vowel.base = 0.0f;

    // Only differences between gains are checked, so the overall output level does not matter. 160
    // Hz and 6 kHz lie outside the formants, 1700 Hz in the gap between the second and third.
    const float atFirstFormant = rig.averageGainDecibels (730.0, 60);
    EXPECT_GT (atFirstFormant, rig.averageGainDecibels (160.0, 60) + 15.0f);
    EXPECT_GT (atFirstFormant, rig.averageGainDecibels (6000.0, 60) + 20.0f);
    EXPECT_GT (rig.averageGainDecibels (1090.0, 60), rig.averageGainDecibels (1700.0, 60) + 6.0f);
}

TEST (Filter_FormantEngine, LfoCirclesTheXYPositionAtItsRate)
{
    struct Case { bool sync; float rate; int clock; float bpm; float busValue; float hertz; };
    // One bar at 120 BPM is four beats of 0.5 s, so 1 / 2 s = 0.5 Hz. A triplet quarter lasts 0.5
    // x 2/3 = 1/3 s, so 3 Hz. In the last case the offset of 0.5 adds 0.5 x 120 / 30 = 2 Hz,
    // giving 2.5 Hz.
    const Case cases[] {
        { false, 0.0f, 0, 120.0f, 0.0f, 0.01f },
        { false, 1.0f, 0, 120.0f, 0.0f, 10.0f },
        { false, 1.0f, 0, 120.0f, 1.0f, 10.0f },     // the free rate tops out at 10 Hz
        { true, 7.0f, 0, 120.0f, 0.0f, 0.5f },       // one bar at 120 BPM
        { true, 9.0f, 1, 120.0f, 0.0f, 3.0f },       // a triplet quarter
        { true, 13.0f, 0, 240.0f, 0.0f, 20.0f },     // the synced rate tops out at 20 Hz
        { true, 99.0f, 2, 120.0f, 0.0f, 20.0f },     // index clamped to 13
        { true, 0.0f, 0, 5.0f, 0.0f, 0.001f },       // and bottoms out at 0.001 Hz
        { true, 7.0f, 0, 120.0f, 0.5f, 0.5f + 0.5f * 4.0f }, // free-rate modulation adds offset x BPM / 30
    };

    for (const auto& c : cases)
    {
        FormantRig rig;
        auto& formant = rig.filterData.formant;
        formant.lfoOn = true;
        formant.sync = c.sync;
        formant.freeRate.base = c.rate;
        formant.syncRate.base = c.rate;
        formant.clock = c.clock;
        rig.gateData.hostTempo = c.bpm;
        if (c.busValue != 0.0f)
            rig.modulate (formant.freeRate, 2, c.busValue, 1.0f);

        rig.runSine (rig.engine, 500.0);
        EXPECT_NEAR (rig.engine.getLfoRate(), c.hertz, 0.001f * c.hertz) << c.sync << " " << c.rate;
    }

    // At 2 Hz and a depth of 0.5 the position runs around a circle of radius 0.25 about
    // (X, Y); LfoDir above 0 turns the other way.
    for (int direction : { 0, 1 })
    {
        FormantRig rig;
        auto& formant = rig.filterData.formant;
        formant.lfoOn = true;
        formant.lfoDir = direction;
        formant.freeRate.base = 0.5f; // (300^0.5 - 1) / 299 x 9.99 + 0.01: about 0.55 Hz
        rig.runSine (rig.engine, 500.0, 2);

        float turned = 0.0f;
        float previous = angleOf (rig.engine.getXYPosition());

        for (int b = 0; b < 20; ++b)
        {
            rig.runSine (rig.engine, 500.0);
            const auto p = rig.engine.getXYPosition();
            EXPECT_NEAR (std::hypot (p.x - 0.5f, p.y - 0.5f), 0.25f, 0.002f);

            const float angle = angleOf (p);
            // When the angle goes from 3.13 to -3.13 the raw difference is -6.26; remainder adds a
            // full turn and leaves the true step of about 0.02. This works because one block moves
            // the position by far less than half a turn.
            turned += std::remainder (angle - previous, juce::MathConstants<float>::twoPi);
            previous = angle;
        }

        // 20 blocks of 512 samples at 0.55 Hz: about 0.117 of a turn.
        const float turns = turned / juce::MathConstants<float>::twoPi;
        // The rate comes from the engine, so this checks direction and phase advance; the table
        // above covers the rate itself.
        const float expected = 20.0f * 512.0f / 48000.0f * rig.engine.getLfoRate();
        EXPECT_NEAR (turns, direction > 0 ? -expected : expected, 0.01f) << direction;
    }
}

TEST (Filter_FormantEngine, SyncedLfoFollowsTheHostUnlessItsRateIsModulated)
{
    for (bool modulated : { false, true })
    {
        FormantRig first, second;

        for (auto* rig : { &first, &second })
        {
            auto& formant = rig->filterData.formant;
            formant.lfoOn = true;
            formant.sync = true;
            formant.syncRate.base = 9.0f;
            rig->gateData.hostPlaying = true;
            // The slot adds nothing to the rate. Its being connected is what takes the LFO off the
            // host position, so the phases keep the difference left by their histories.
            if (modulated)
                rig->modulate (formant.freeRate, 1, 0.0f, 0.5f); // an active slot reading 0
        }

        // Different histories, then the same host position: the phase follows the host.
        first.runSine (first.engine, 500.0, 7);
        second.runSine (second.engine, 500.0, 2);
        // Seven blocks against two put free-running phases 5 x 512 / 48000 s, about 53 ms, apart
        // before the shared position arrives.
        first.gateData.hostPosition = 13.37;
        second.gateData.hostPosition = 13.37;
        first.runSine (first.engine, 500.0);
        second.runSine (second.engine, 500.0);

        const float apart = std::abs (angleOf (first.engine.getXYPosition()) - angleOf (second.engine.getXYPosition()));
        if (modulated)
            EXPECT_GT (apart, 0.1f);
        else
            EXPECT_LT (apart, 1.0e-3f);
    }
}

TEST (Filter_FormantEngine, EmptyBlockPublishesNothing)
{
    FormantRig rig;
    rig.filterData.formant.lfoOn = true;
    rig.runSine (rig.engine, 500.0, 3);
    const auto before = rig.engine.getXYPosition();

    // X moves and the LFO is on, so a position recomputed by the empty block would show.
    rig.filterData.formant.x.base = 0.1f;
    rig.runEmptyBlock();

    EXPECT_EQ (rig.engine.getXYPosition().x, before.x);
    EXPECT_EQ (rig.engine.getXYPosition().y, before.y);
}

TEST (Filter_FormantEngine, ExtremeSettingsAndModulationStayFiniteAtEverySampleRate)
{
    expectFiniteWithoutAllocationAtEveryRate<Filter_FormantEngine> ([] (FormantRig& rig, int block)
    {
        auto& formant = rig.filterData.formant;
        formant.lfoOn = true;
        formant.sync = block % 2 == 0;
        formant.syncRate.base = 1.0e9f;
        formant.freeRate.base = 1.0f;
        formant.depth.base = 1.0f;
        formant.reso.base = 1.0f;
        formant.glide.base = block % 4 == 0 ? 0.0f : 1.0f;
        formant.outLevel.base = 1.0f;
        formant.lfoDir = 1;
        formant.clock = -3;
        rig.gateData.hostPlaying = true;
        // The host position jumps by a million per block, so a synced phase has to be reduced to
        // one cycle from very large values.
        rig.gateData.hostPosition = 1.0e6 * block;

        for (size_t k = 0; k < 4; ++k)
        {
            auto& filter = formant.filters[k];
            // Adding k makes neighbouring filters differ, so morphing and plain vowels run side by
            // side, and each filter swaps between them on the next block.
            filter.morph = (block + (int) k) % 2 == 0;
            filter.voice = block % 3 == 0 ? 99 : -99;
            filter.vowel.base = block % 5 == 0 ? -1.0e9f : 1.0e9f;
            filter.morphPos.base = (float) (block % 3) * 0.5f;
            filter.morphVowels[0] = -8;
            filter.morphVowels[2] = 1000;
        }

        if (block == 0)
        {
            rig.modulate (formant.x, 0, 1.0e30f, 1.0f);
            rig.modulate (formant.y, 1, -1.0e30f, 1.0f);
            rig.modulate (formant.depth, 2, 1.0f, 1.0f);
            rig.modulate (formant.filters[0].vowel, 3, -1.0f, 1.0f);
        }
    });
}

TEST (Filter_FormantEngine, ChannelsBeyondTwoPassUnchanged)
{
    expectChannelsBeyondTwoPassUnchanged<Filter_FormantEngine> ([] (FormantRig& rig)
    {
        // The moving position and one morphing filter are switched on, so the further channels are
        // checked while the engine's settings vary.
        rig.filterData.formant.lfoOn = true;
        rig.filterData.formant.filters[2].morph = true;
    });
}
