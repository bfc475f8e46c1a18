#pragma once

#include "dsp/effects/units/distortion/DistortionFxEngine.h"
#include "dsp/effects/units/distortion/PulseModUnit.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"
#include "dsp/effects/parts/ToneStagePair.h"

/** Effect type 24 "PULSEMOD": the pulse modulation with its rectifier, pulse width, train
    and amplitude, the record's high- and low-pass, output gain, mix. */
class PulseModFxEngine : public SingleUnitFxEngine<PulseModUnit, DistortionFxEngine>
{
public:
    PulseModFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const OversampledShaper& getShaper() const noexcept override { return unit; }

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void resetUnit() noexcept override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    ToneStagePair tone;
};
