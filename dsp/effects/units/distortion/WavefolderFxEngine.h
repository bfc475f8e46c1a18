#pragma once

#include "dsp/effects/units/distortion/DistortionFxEngine.h"
#include "dsp/effects/units/distortion/FolderUnit.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"
#include "dsp/effects/parts/ToneStagePair.h"

/** Effect type 23 "FOLDDIST": the wavefolder at the drive's fold gain, the record's high-
    and low-pass, output gain, mix; publishes the drive it folds with for the fold curve. */
class WavefolderFxEngine : public SingleUnitFxEngine<FolderUnit, DistortionFxEngine>
{
public:
    WavefolderFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const OversampledShaper& getShaper() const noexcept override { return unit; }

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void resetUnit() noexcept override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    ToneStagePair tone;
};
