#pragma once

#include "dsp/effects/units/distortion/DistortionFxEngine.h"
#include "dsp/effects/units/distortion/DriveUnit.h"
#include "dsp/effects/parts/SevenModeSvf.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

#include <array>

/** Effect type 22 "OD/DIST": the drive unit in its mode, then the three band gains as a
    low shelf, a bell and a high shelf, output gain, mix. */
class DriveFxEngine : public SingleUnitFxEngine<DriveUnit, DistortionFxEngine>
{
public:
    DriveFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const OversampledShaper& getShaper() const noexcept override { return unit; }
    /** The low shelf, bell and high shelf. */
    const SevenModeSvf& getToneBand (int index) const noexcept { return toneBands[(size_t) index]; }

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
    void prepareUnit (const juce::dsp::ProcessSpec& unitSpec) override;
    void resetUnit() noexcept override;
    void processUnit (const juce::dsp::AudioBlock<float>& block) noexcept override;

private:
    std::array<SevenModeSvf, 3> toneBands;
};
