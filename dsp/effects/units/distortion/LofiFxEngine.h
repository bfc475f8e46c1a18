#pragma once

#include "dsp/effects/units/distortion/BitCrushUnit.h"
#include "dsp/effects/parts/ModulationFxEngine.h"
#include "dsp/effects/units/distortion/SampleHoldUnit.h"

/** Effect type 20 "LOFI": the sample-rate reducer, then the bit crusher in the record's
    mode, with its bit depth, quality and mix; it publishes the effective rate and level
    count for the display. */
class LofiFxEngine : public ModulationFxEngine
{
public:
    LofiFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const BitCrushUnit& getCrusher() const noexcept { return crusher; }

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void resetUnit() noexcept override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    SampleHoldUnit sampleHold;
    BitCrushUnit crusher;
    int shownRate = -1, shownLevels = -1;
};
