#pragma once

#include "dsp/effects/ModulationFxEngine.h"
#include "dsp/effects/TransientShaper.h"

/** Effect type 29 "ENV SHAPER": the transient shaper with its attack emphasis and sustain
    (0.5 neutral on both) and the record's mix. */
class EnvShaperFxEngine : public ModulationFxEngine
{
public:
    EnvShaperFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const TransientShaper& getProcessor() const noexcept { return shaper; }

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override { shaper.prepare (unitSpec); }
    void resetUnit() noexcept override { shaper.reset(); }
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    TransientShaper shaper;
};
