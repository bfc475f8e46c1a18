/*
 * Runs the pulse modulation as one effect: readRecord turns the record's values into settings for
 * the pulse unit, the tone filters and the output gain, and processUnit sends the block through
 * the three in that order. The prepare, reset and process overrides call the base version first,
 * then look after the tone and gain added here.
 */
#include "dsp/effects/units/distortion/PulseModFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

PulseModFxEngine::PulseModFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                    GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (24, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings PulseModFxEngine::readRecord (int n) noexcept
{
    const auto& record = fxData->pulseMod;
    using namespace FxParamMapping;

    unit.setRectifierMode (record.rectifierMode);
    unit.setPulse (modulated (record.pulseWidth, n), modulated (record.train, n), modulated (record.amplitude, n));
    tone.setCutoffs (modHighPassHz (record.highPass), modLowPassHz (record.lowPass));
    setOutputGainDb (gainTwelveDb (modulated (record.outputGain, n)));
    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void PulseModFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    SingleUnitFxEngine::prepareUnit (unitSpec);
    tone.prepare (unitSpec);
    resetUnit();
}

void PulseModFxEngine::resetUnit() noexcept
{
    SingleUnitFxEngine::resetUnit();
    tone.reset();
    resetOutputGain();
}

void PulseModFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    SingleUnitFxEngine::processUnit (block);
    // The unit has already held its output to +-1, so the tone and gain change the finished pulse
    // without changing how hard it clips.
    tone.process (block);
    tone.snapToZero();
    applyOutputGain (block);
}
