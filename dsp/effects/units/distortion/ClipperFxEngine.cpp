/*
 * Runs the clipper as a rack effect. readRecord turns the stored settings into the mode, the tone
 * cutoffs and the targets of the two gains, and returns the power, lane and mix to the base.
 * processUnit then takes the block in place through drive gain, clipper, tone filters and output
 * gain. Preparing ends in a reset, so neither gain has a ramp left to finish.
 */
#include "dsp/effects/units/distortion/ClipperFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

ClipperFxEngine::ClipperFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (21, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings ClipperFxEngine::readRecord (int n) noexcept
{
    const auto& record = fxData->clipper;
    using namespace FxParamMapping;

    unit.setMode (record.mode);
    driveGain.setTargetValue (juce::Decibels::decibelsToGain (clipperDriveDb (modulated (record.drive, n))));
    tone.setCutoffs (shaperHighPassHz (record.highPass), shaperLowPassHz (record.lowPass));
    setOutputGainDb (gainTwelveDb (modulated (record.outputGain, n)));
    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void ClipperFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    SingleUnitFxEngine::prepareUnit (unitSpec);
    tone.prepare (unitSpec);
    driveGain.reset (unitSpec.sampleRate, 0.02);
    resetUnit();
}

void ClipperFxEngine::resetUnit() noexcept
{
    SingleUnitFxEngine::resetUnit();
    tone.reset();
    driveGain.setCurrentAndTargetValue (driveGain.getTargetValue());
    resetOutputGain();
}

void ClipperFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    // The gain has to come before the curve, because it decides how far the signal runs into it.
    applyGain (driveGain, block);
    SingleUnitFxEngine::processUnit (block);
    tone.process (block);
    tone.snapToZero();
    applyOutputGain (block);
}
