#pragma once

#include "dsp/effects/parts/SingleUnitFxEngine.h"
#include "dsp/effects/units/modulation/TriPhaseDelay.h"

/** Effect type 7 "CHORUS": the three-voice windowed chorus, its sweep set by the delay and depth knobs, mixed by the record's mix. */
class ChorusFxEngine : public SingleUnitFxEngine<TriPhaseDelay>
{
public:
    ChorusFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    PieceSettings readRecord (int numSamples) noexcept override;
};
