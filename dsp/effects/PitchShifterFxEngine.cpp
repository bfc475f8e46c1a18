#include "dsp/effects/PitchShifterFxEngine.h"

#include "dsp/effects/FxDataHandler.h"
#include "dsp/effects/FxParamMapping.h"

PitchShifterFxEngine::PitchShifterFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                            GateCtrlSeqData* gateDataToUse)
    : ModulationFxEngine (25, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings PitchShifterFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->pitchShifter;
    using namespace FxParamMapping;

    // "Tune" holds semitones itself; its modulation adds up to one semitone either way.
    const float semitones = modulatedValue (*amountCurves, modulationBus, record.tune, n, -12.0f, 12.0f);
    shifter.setPitch (pitchRampValue (semitones, modulated (record.fine, n)));
    shifter.setGrainLength (grainLengthSeconds (modulated (record.grainSize, n)));

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void PitchShifterFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    auto view = block;
    shifter.process (juce::dsp::ProcessContextReplacing<float> (view));
}
