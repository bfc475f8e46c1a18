/*
 * Drives a feedback delay unit as a flanger from the bbpFlanger record. On each pass readRecord
 * stores the controls in the unit, then calls updateParameters to turn them into ramp targets. The
 * output gain lives here rather than in the unit, so processUnit applies it to the block after the
 * delay has run.
 */
#include "dsp/effects/units/modulation/BbpFlangerFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

BbpFlangerFxEngine::BbpFlangerFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (11, fxDataToUse, modDataToUse, gateDataToUse)
{
}

void BbpFlangerFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    SingleUnitFxEngine::prepareUnit (unitSpec);
    // Level changes spread over 50 ms, so a moved gain knob doesn't step.
    outputGain.reset (unitSpec.sampleRate, 0.05);
}

ModulationFxEngine::PieceSettings BbpFlangerFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->bbpFlanger;
    using namespace FxParamMapping;

    unit.setRate (bbpFlangerRateHz (modulated (record.rate, n)));
    unit.setDepth (modulated (record.depth, n));
    unit.setBaseDelay (bbpFlangerBaseDelayMs);
    // The "inv" switch is the unit's direction flag, which negates the feedback; the
    // direction selector picks the sweep.
    unit.setFeedback (bbpFlangerFeedback (modulated (record.feedback, n)), record.invertFeedback);
    unit.setWaveform (record.direction);
    unit.setStereoOffset (stereoPhaseOffset (modulated (record.stereoWidth, n)));
    // Only the high-pass follows the record; the low-pass is held at 20 kHz.
    unit.setToneCutoffs (modHighPassHz (record.highPass), 20000.0f);
    // Must come after the setters, because the unit's ramps take their targets from the stored
    // values here.
    unit.updateParameters();
    outputGain.setTargetValue (juce::Decibels::decibelsToGain (gainTwelveDb (modulated (record.outputGain, n))));

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void BbpFlangerFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    SingleUnitFxEngine::processUnit (block);
    applyGain (outputGain, block);
}
