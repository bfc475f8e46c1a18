#pragma once

#include "dsp/effects/units/modulation/VibratoUnit.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

/** Effect type 9 "VIBRATO": the pitch vibrato with its output gain; the record has no mix, so the output is the vibrato alone. */
class VibratoFxEngine : public SingleUnitFxEngine<VibratoUnit>
{
public:
    VibratoFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    juce::SmoothedValue<float> outputGain { 1.0f };
};
