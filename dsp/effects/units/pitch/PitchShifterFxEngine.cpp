/*
 * Connects the grain shifter to its effect record: readRecord turns the modulated tune, fine and
 * grain size into unit settings and returns power, lane and mix to the base class.
 */
#include "dsp/effects/units/pitch/PitchShifterFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

PitchShifterFxEngine::PitchShifterFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                            GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (25, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings PitchShifterFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->pitchShifter;
    using namespace FxParamMapping;

    // "Tune" holds semitones itself; its modulation adds up to one semitone either way.
    const float semitones = modulatedValue (*amountCurves, modulationBus, record.tune, n, -12.0f, 12.0f);
    // The unit expects read speed minus 1: 0 for unison, 1 for an octave up, -0.5 for an octave
    // down.
    unit.setPitch (pitchRampValue (semitones, modulated (record.fine, n)));
    unit.setGrainLength (grainLengthSeconds (modulated (record.grainSize, n)));

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}
