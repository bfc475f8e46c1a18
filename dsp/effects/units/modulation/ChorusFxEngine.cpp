/*
 * Maps the chorus record onto a three-phase delay unit, pushes the stored settings through with
 * updateParameters, and returns power, lane and mix for the caller to apply.
 */
#include "dsp/effects/units/modulation/ChorusFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

ChorusFxEngine::ChorusFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (7, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings ChorusFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->chorus;
    using namespace FxParamMapping;

    unit.setRate (chorusRateHz (modulated (record.rate, n)));
    // Delay and depth are modulated separately and then combined into a single sweep width in
    // milliseconds, so moving either knob changes the sweep.
    unit.setSweepDepth (chorusSweepDepthMs (modulated (record.delay, n), modulated (record.depth, n)));
    unit.setFeedback (modulated (record.feedback, n), record.invert);
    unit.setStereoOffset (stereoPhaseOffset (modulated (record.stereo, n)));
    unit.setToneCutoffs (modHighPassHz (record.highPass), modLowPassHz (record.lowPass));
    unit.updateParameters();

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}
