#pragma once

#include "dsp/effects/units/modulation/DualCombUnit.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

/** Engine unit of the dual comb: delay times with their long toggles, feedback, tone,
    cross feedback, output gain and mix from the record. */
class DualCombFxEngine : public SingleUnitFxEngine<DualCombUnit>
{
public:
    DualCombFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
};
