/*
 * Runs the transient shaper as one effect; only the reading of the record is added here, while
 * preparing, resetting and processing stay with the base class. readRecord modulates the attack
 * and sustain positions, maps them to weights for the unit and returns power, lane and mix.
 */
#include "dsp/effects/units/dynamics/EnvShaperFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

EnvShaperFxEngine::EnvShaperFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                      GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (29, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings EnvShaperFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->envShaper;
    using namespace FxParamMapping;

    // Read over 0..1 itself, so the knobs' middle is exactly neutral and their ends reach +-1.
    unit.setAttackEmphasis (envShaperWeight (modulatedValue (*amountCurves, modulationBus, record.attack, n, 0.0f, 1.0f)));
    unit.setSustain (envShaperWeight (modulatedValue (*amountCurves, modulationBus, record.sustain, n, 0.0f, 1.0f)));

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}
