#pragma once

#include "dsp/effects/DynamicsDisplayFeed.h"
#include "dsp/effects/GateUnit.h"
#include "dsp/effects/ModulationFxEngine.h"

/** Effect type 28 "GATE": the gate with its threshold, its range from the ratio knob and
    its attack and release; no mix. It feeds the display's levels and reduction. */
class GateFxEngine : public ModulationFxEngine
{
public:
    GateFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const GateUnit& getProcessor() const noexcept { return gate; }

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override { gate.prepare (unitSpec); displayFeed.reset(); }
    void resetUnit() noexcept override { gate.reset(); displayFeed.reset(); }
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    GateUnit gate;
    DynamicsDisplayFeed displayFeed;
};
