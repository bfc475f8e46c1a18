/*
 * Gives the shared delay base a four-tap unit and hands it the mapped spread on each parameter
 * read; the unit limits and ramps that value itself, so nothing is smoothed here.
 */
#include "dsp/effects/units/delay/MultiTapDelayFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

MultiTapDelayFxEngine::MultiTapDelayFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                              GateCtrlSeqData* gateDataToUse)
    : DelayFxEngineBase (5, fxDataToUse->multiTapDelay, fxDataToUse, modDataToUse, gateDataToUse),
      record (fxDataToUse->multiTapDelay)
{
}

void MultiTapDelayFxEngine::readTypeFields (int numSamples) noexcept
{
    delay.spread = FxParamMapping::multiTapSpread (value (record.spread, numSamples));
}
