#pragma once

#include "dsp/effects/units/dynamics/DynamicsDisplayFeed.h"
#include "dsp/effects/units/dynamics/GateUnit.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

/** Effect type 28 "GATE": the gate with its threshold, its range from the ratio knob and
    its attack and release; no mix. It feeds the display's levels and reduction. */
class GateFxEngine : public SingleUnitFxEngine<GateUnit>
{
public:
    GateFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void resetUnit() noexcept override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    DynamicsDisplayFeed displayFeed;
};
