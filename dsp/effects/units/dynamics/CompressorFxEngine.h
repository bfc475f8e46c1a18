#pragma once

#include "dsp/effects/units/dynamics/CompressorUnit.h"
#include "dsp/effects/units/dynamics/DynamicsDisplayFeed.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

/** Effect type 27 "COMP": the compressor with its threshold, ratio, attack and release,
    the optional make-up, the output gain and the record's mix; it feeds the display's
    levels and reduction. */
class CompressorFxEngine : public SingleUnitFxEngine<CompressorUnit>
{
public:
    CompressorFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void resetUnit() noexcept override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    juce::SmoothedValue<float> outputGain { 1.0f };
    DynamicsDisplayFeed displayFeed;
};
