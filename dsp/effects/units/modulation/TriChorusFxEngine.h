#pragma once

#include "dsp/effects/units/modulation/LeftCenterRightChorus.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

/** Effect type 8 "TRI CHORUS": the left, centre and right voices, their stereo image narrowed by the width knob (mid and side), mixed by the record's mix. */
class TriChorusFxEngine : public SingleUnitFxEngine<LeftCenterRightChorus>
{
public:
    TriChorusFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    float width = 1.0f;
};
