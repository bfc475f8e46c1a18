#pragma once

#include "dsp/effects/units/pitch/FreqShiftUnit.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

/** Effect type 26 "FREQ SHIFTER": the single-sideband shifter with its coarse and fine
    shift, left-right offset, sideband and the record's mix. */
class FreqShifterFxEngine : public SingleUnitFxEngine<FreqShiftUnit>
{
public:
    FreqShifterFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
};
