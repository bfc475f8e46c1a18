/*
 * Copies the dual comb record into its unit, partly through plain fields and partly through
 * setters that limit or convert the value.
 */
#include "dsp/effects/units/modulation/DualCombFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

DualCombFxEngine::DualCombFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                    GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (13, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings DualCombFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->dualComb;
    using namespace FxParamMapping;

    // Raw 0..1 positions; the unit converts them to seconds and smooths them itself, so jumps here
    // are harmless to the ramps.
    unit.time1 = modulated (record.delay1, n);
    unit.time2 = modulated (record.delay2, n);
    unit.long1 = record.longRange1;
    unit.long2 = record.longRange2;
    unit.crossFeedback = record.crossFeedback;
    unit.setFeedback (modulated (record.feedback, n));
    unit.setCoupling (dualCombCoupling);
    const float tone = modulated (record.tone, n);
    unit.setToneCutoffs (dualCombHighPassHz (tone), dualCombLowPassHz (tone));
    unit.setOutputGainDecibels (gainTwelveDb (modulated (record.outputGain, n)));
    // The unit stays fully wet because the record's mix is returned below; setting it here too
    // would blend the dry signal twice.
    unit.setMix (1.0f);

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}
