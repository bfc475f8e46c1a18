#pragma once

#include "dsp/effects/units/distortion/ClipperUnit.h"
#include "dsp/effects/units/distortion/DistortionFxEngine.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"
#include "dsp/effects/parts/ToneStagePair.h"

/** Effect type 21 "CLIPPER": drive gain, the clipper in its mode, the record's high- and
    low-pass, output gain, mix. */
class ClipperFxEngine : public SingleUnitFxEngine<ClipperUnit, DistortionFxEngine>
{
public:
    ClipperFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const OversampledShaper& getShaper() const noexcept override { return unit; }

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void resetUnit() noexcept override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    ToneStagePair tone;
    juce::SmoothedValue<float> driveGain { 1.0f };
};
