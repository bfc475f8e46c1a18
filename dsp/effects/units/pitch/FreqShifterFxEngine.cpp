#include "dsp/effects/units/pitch/FreqShifterFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"

FreqShifterFxEngine::FreqShifterFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                          GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (26, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings FreqShifterFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->freqShifter;

    // The record's values are the unit's own controls: 0.5 is no shift and no offset, and
    // the sideband runs from "Down" (0) to "Up" (1).
    unit.setCoarse (modulated (record.frequency, n));
    unit.setFine (modulated (record.fine, n));
    unit.setOffset (modulated (record.stereoOffset, n));
    unit.setSideband (modulated (record.sideband, n));

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}
