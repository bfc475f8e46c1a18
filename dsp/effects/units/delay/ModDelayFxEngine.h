#pragma once

#include "dsp/effects/units/delay/SimpleDelayFxEngine.h"

/** Engine unit of the modulated delay: the simple delay with its LFO swinging the delay
    time (rate, depth and the right LFO's phase distance from the record). */
class ModDelayFxEngine : public SimpleDelayFxEngine
{
public:
    ModDelayFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

protected:
    void readTypeFields (int numSamples) noexcept override;

    ModDelayFxRecord& record;
};
