#pragma once

#include "dsp/effects/units/modulation/FilteredModDelay.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

/** Effect type 10 "FLANGER": the filtered modulated delay with tanh feedback, mixed by the record's mix. */
class FlangerFxEngine : public SingleUnitFxEngine<FilteredModDelay>
{
public:
    FlangerFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
};
