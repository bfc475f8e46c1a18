/*
 * Turns the formant record into settings for a three-band filter unit. For each piece, readRecord
 * works out a vowel or a morph between two vowels, has formantsFor look up the frequencies and
 * gains, and hands them with a smoothing amount to the bands. The bands glide towards these
 * targets while playing, but prepareUnit raises startAtTarget so that its own pass jumps straight
 * to them.
 */
#include "dsp/effects/units/filter/FormantFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

FormantFxEngine::FormantFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (18, fxDataToUse, modDataToUse, gateDataToUse),
      record (fxDataToUse->formant)
{
}

VowelTable::Formants FormantFxEngine::formantsFor (int vowel, int voice, bool morph, const std::array<int, 3>& morphVowels,
                                                   float morphAmount) noexcept
{
    const VowelTable table;
    if (! morph)
        return table.getFormants (vowel, voice);

    // Selects the neighbouring pair of morph vowels and must end up 0 or 1, because pair + 1 also
    // indexes the three-element array. With pair 1 and t 0.25 the result is three quarters of the
    // second vowel and a quarter of the third.
    int pair = 0;
    const float t = FxParamMapping::formantMorphWeight (morphAmount, pair);
    const auto from = table.getFormants (morphVowels[(size_t) pair], voice);
    const auto to = table.getFormants (morphVowels[(size_t) pair + 1], voice);
    VowelTable::Formants blend {};
    for (size_t i = 0; i < 3; ++i)
    {
        blend.frequencies[i] = from.frequencies[i] + t * (to.frequencies[i] - from.frequencies[i]);
        blend.gains[i] = from.gains[i] + t * (to.gains[i] - from.gains[i]);
    }
    return blend;
}

void FormantFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    // A fresh unit starts on its vowel and level instead of gliding there.
    SingleUnitFxEngine::prepareUnit (unitSpec);
    // The flag is raised for this one pass only; left on, every later vowel change would jump
    // instead of glide.
    startAtTarget = true;
    readRecord (0);
    startAtTarget = false;
    unit.reset();
}

ModulationFxEngine::PieceSettings FormantFxEngine::readRecord (int n) noexcept
{
    using namespace FxParamMapping;

    // The vowel is a table choice, so its modulation is collected as an offset and joined to the
    // base value in formantVowel.
    float vowelOffset = 0.0f;
    modulationOffset (*amountCurves, vowelOffset, modulationBus, record.vowel, n, 128, 2, 0);
    const std::array<int, 3> morphVowels { record.morphVowel1.load(), record.morphVowel2.load(), record.morphVowel3.load() };
    const auto formants = formantsFor (formantVowel (record.vowel.base, vowelOffset), record.vowelSet, record.morph,
                                       morphVowels, modulated (record.morphAmount, n));

    const float smoothing = formantSmoothing (modulated (record.smooth, n), spec.sampleRate);
    for (int b = 0; b < FormantBandUnit::numBands; ++b)
    {
        auto& band = unit.getBand (b);
        band.setSmoothing (smoothing);
        band.set (formants.frequencies[(size_t) b], formants.gains[(size_t) b]);
        // Snapping has to follow set, which supplies the frequency to jump to.
        if (startAtTarget)
            band.snapFrequency();
    }

    unit.setOutputLevel (juce::Decibels::decibelsToGain (formantGainDb (modulated (record.gain, n))));

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}
