/*
 * Feeds the vibrato record's values to the unit for each piece and scales the result by a smoothed
 * output gain.
 */
#include "dsp/effects/units/modulation/VibratoFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

VibratoFxEngine::VibratoFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (9, fxDataToUse, modDataToUse, gateDataToUse)
{
}

void VibratoFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    SingleUnitFxEngine::prepareUnit (unitSpec);
    // Sets a glide of 0.05 s, 2400 steps at 48000 Hz, and snaps the gain to its present target.
    outputGain.reset (unitSpec.sampleRate, 0.05);
}

ModulationFxEngine::PieceSettings VibratoFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->vibrato;
    using namespace FxParamMapping;

    unit.setRate (vibratoRateHz (modulated (record.rate, n)));
    unit.setDepth (modulated (record.depth, n));
    unit.setBaseDelay (vibratoBaseDelayMs);
    unit.setModulationWidth (vibratoWidthMs);
    unit.setStereoOffset (stereoPhaseOffset (modulated (record.stereoWidth, n)));
    unit.setToneCutoffs (modHighPassHz (record.highPass), delayLowPassHz (record.lowPass));
    // The setters above store values; this call passes them on to the unit's ramps and filters, so
    // it has to follow them.
    unit.updateParameters();
    outputGain.setTargetValue (juce::Decibels::decibelsToGain (gainTwelveDb (modulated (record.outputGain, n))));

    // The record has no mix, so -1 takes the place of one.
    return { record.power, record.lane, -1.0f };
}

void VibratoFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    SingleUnitFxEngine::processUnit (block);
    // Applied after the unit, so a gain change is heard at once and not delayed by the vibrato's
    // memory.
    applyGain (outputGain, block);
}
