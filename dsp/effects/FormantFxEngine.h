#pragma once

#include "dsp/effects/FormantBandUnit.h"
#include "dsp/effects/ModulationFxEngine.h"
#include "dsp/filter/VowelTable.h"

struct FormantFxRecord;

/** Effect type 18 "FORMANT": three formant bands tuned to a vowel of the chosen voice (men,
    women, children), or in morph mode to a blend along three chosen vowels, gliding by
    "Smooth", with output gain and mix. */
class FormantFxEngine : public ModulationFxEngine
{
public:
    FormantFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const FormantBandUnit& getProcessor() const noexcept { return unit; }

    /** The formants the record asks for: a vowel, or the morph's blend of two. */
    static VowelTable::Formants formantsFor (int vowel, int voice, bool morph, const std::array<int, 3>& morphVowels,
                                             float morphAmount) noexcept;

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void resetUnit() noexcept override { unit.reset(); }
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    FormantFxRecord& record;
    FormantBandUnit unit;
    bool startAtTarget = false;
};
