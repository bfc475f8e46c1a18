#pragma once

#include "dsp/effects/parts/SingleUnitFxEngine.h"
#include "dsp/effects/units/dynamics/TransientShaper.h"

/** Effect type 29 "ENV SHAPER": the transient shaper with its attack emphasis and sustain
    (0.5 neutral on both) and the record's mix. */
class EnvShaperFxEngine : public SingleUnitFxEngine<TransientShaper>
{
public:
    EnvShaperFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
};
