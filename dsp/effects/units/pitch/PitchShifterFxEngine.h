#pragma once

#include "dsp/effects/units/pitch/KwGrainShifter.h"
#include "dsp/effects/parts/SingleUnitFxEngine.h"

/** Effect type 25 "PITCH SHIFTER": the grain pitch shifter, tuned in semitones plus a fine
    offset, with its grain size and the record's mix. */
class PitchShifterFxEngine : public SingleUnitFxEngine<KwGrainShifter>
{
public:
    PitchShifterFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
};
