/*
 * Feeds the flanger unit from its effect record: each readRecord call maps the record's values,
 * modulated over n samples, to the unit's settings and hands power, lane and mix back to the
 * caller.
 */
#include "dsp/effects/units/modulation/FlangerFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

FlangerFxEngine::FlangerFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (10, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings FlangerFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->flanger;
    using namespace FxParamMapping;

    unit.setRate (flangerRateHz (modulated (record.rate, n)));
    unit.setBaseDelay (flangerDelayMs (modulated (record.delay, n)));
    unit.setDepth (modulated (record.depth, n));
    // The amount can be modulated, while the inversion is a plain switch from the record.
    unit.setFeedback (modulated (record.feedback, n), record.invertFeedback);
    unit.setStereoOffset (stereoPhaseOffset (modulated (record.stereoWidth, n)));
    unit.setWaveform (record.waveform);
    // The loop's first stage is the panel's high-pass; the second keeps the top below 14 kHz.
    unit.setStage (0, FilteredModDelay::highPass, modHighPassHz (record.highPass));
    unit.setStage (1, FilteredModDelay::lowPass, 14000.0f);
    // Has to follow the setters, which mostly just store values; this call makes ramp targets and
    // filter gains of them.
    unit.updateParameters();

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}
