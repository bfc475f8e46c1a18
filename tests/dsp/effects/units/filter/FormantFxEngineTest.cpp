/*
 * Checks how the formant engine turns its record of vowel, voice, morph and smoothing into band
 * frequencies, and that a mix of zero passes the input through. Band positions are read from the
 * processor inside the engine and compared with VowelTable, so most checks need no measurement of
 * sound. A newly connected unit stands on its vowel at once, while a later change of vowel glides.
 */
#include "dsp/effects/units/filter/FormantFxEngine.h"
#include "dsp/effects/parts/FxParamMapping.h"
#include "tests/support/EngineRig.h"
#include "tests/support/SignalTools.h"

#include <gtest/gtest.h>

TEST (FormantFxEngine, BandsFollowVowelVoiceAndMorph)
{
    const VowelTable table;
    struct Case { float vowel; int voice; bool morph; float amount; int expectedVowel; };
    const Case cases[] {
        { 0.0f, 0, false, 0.0f, 0 }, { 2.0f, 1, false, 0.0f, 2 }, { 4.0f, 2, false, 0.0f, 4 },
        { 3.7f, 0, false, 0.0f, 3 }, // integer part, as the panel shows it
        { 0.0f, 1, true, 0.0f, 0 },  // morph vowels 0 ("A"), 1 ("E"), 3 ("O")
        { 0.0f, 1, true, 0.5f, 1 }, { 0.0f, 1, true, 1.0f, 3 },
    };

    for (const auto& c : cases)
    {
        // Rig and unit are rebuilt for each case, since a unit kept from the last case would glide
        // to its new vowel instead of starting there.
        EngineRig rig;
        auto& r = rig.fxData.formant;
        r.vowel.base = c.vowel;
        r.vowelSet = c.voice;
        r.morph = c.morph;
        r.morphAmount.base = c.amount;
        FormantFxEngine unit (&rig.fxData, &rig.modData, &rig.gateData);
        rig.connect (unit);

        const auto expected = table.getFormants (c.expectedVowel, c.voice);
        for (int b = 0; b < 3; ++b)
        {
            // A fresh unit starts on its vowel.
            EXPECT_NEAR (unit.getProcessor().getBand (b).getSmoothedFrequency(), expected.frequencies[(size_t) b],
                         1.0e-3f * expected.frequencies[(size_t) b])
                << c.vowel << " " << c.voice << " " << c.amount;
        }
    }

    // Half way between "A" and "E": the blend of their formants.
    const auto blend = FormantFxEngine::formantsFor (0, 0, true, { 0, 1, 3 }, 0.25f);
    const auto a = table.getFormants (0, 0), e = table.getFormants (1, 0);
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ (blend.frequencies[i], 0.5f * (a.frequencies[i] + e.frequencies[i]));
        EXPECT_FLOAT_EQ (blend.gains[i], 0.5f * (a.gains[i] + e.gains[i]));
    }
}

TEST (FormantFxEngine, SmoothGlidesToANewVowelAndMixZeroIsDry)
{
    EngineRig rig;
    auto& r = rig.fxData.formant;
    r.smooth.base = 1.0f; // 0.5 s
    FormantFxEngine unit (&rig.fxData, &rig.modData, &rig.gateData);
    rig.connect (unit);

    // Read before the vowel changes, as the starting point of the glide.
    const float start = unit.getProcessor().getBand (1).getSmoothedFrequency();
    r.vowel.base = 2.0f;
    const float goal = VowelTable().getFormants (2, 0).frequencies[1];
    rig.runSine (unit, 500.0, 47); // about the time constant
    // The share of the way covered, which works whether the formant moves up or down. After one
    // time constant it is 1 - 1/e, about 0.632.
    const float moved = (unit.getProcessor().getBand (1).getSmoothedFrequency() - start) / (goal - start);
    EXPECT_NEAR (moved, 1.0f - std::exp (-1.0f), 0.05f);

    r.mix.base = 0.0f;
    rig.runSine (unit, 500.0, 20);
    for (int i = 0; i < 512; ++i)
        EXPECT_FLOAT_EQ (rig.output.getSample (0, i), rig.input.getSample (0, i));
}
