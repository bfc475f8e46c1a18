#pragma once

#include "dsp/effects/units/delay/DelayFxEngineBase.h"
#include "dsp/effects/units/delay/MultiTapDelayUnit.h"

/** Engine unit of the multi-tap delay: a MultiTapDelayUnit driven by the record's shared
    delay fields and its spread. */
class MultiTapDelayFxEngine : public DelayFxEngineBase
{
public:
    MultiTapDelayFxEngine (FxDataHandler* fxData, ModDataHandler* modData, GateCtrlSeqData* gateData);

    const MultiTapDelayUnit& getMultiTapDelay() const noexcept { return delay; }

protected:
    DelayUnitBase& getDelayUnit() noexcept override { return delay; }
    void readTypeFields (int numSamples) noexcept override;

    MultiTapDelayFxRecord& record;
    MultiTapDelayUnit delay;
};
