#pragma once

#include "dsp/effects/units/filter/FormantBandUnit.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"
#include "dsp/filter/VowelTable.h"

struct FormantFxRecord;

/** Effect type 18 "FORMANT": three formant bands tuned to a vowel of the chosen voice (men,
    women, children), or in morph mode to a blend along three chosen vowels, gliding by
    "Smooth", with output gain and mix. */
class FormantFxEngine : public SingleUnitFxEngine<FormantBandUnit>
{
public:
    FormantFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    /** The formants the record asks for: a vowel, or the morph's blend of two. */
    static VowelTable::Formants formantsFor (int vowel, int voice, bool morph, const std::array<int, 3>& morphVowels,
                                             float morphAmount) noexcept;

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;

private:
    FormantFxRecord& record;
    bool startAtTarget = false;
};
