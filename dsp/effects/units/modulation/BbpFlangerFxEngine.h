#pragma once

#include "dsp/effects/units/modulation/FeedbackModDelay.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

/** Effect type 11 "BBPFLANGER": the flanger whose feedback is subtracted at its input, swept up or down by the direction selector, with its output gain, mixed by the record's mix. */
class BbpFlangerFxEngine : public SingleUnitFxEngine<FeedbackModDelay>
{
public:
    BbpFlangerFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    juce::SmoothedValue<float> outputGain { 1.0f };
};
