/*
 * Runs the wavefolder as one effect: readRecord maps the record's values to the fold gain, the two
 * filter cutoffs and the output gain, and processUnit folds, filters and then applies that gain.
 * Preparing and resetting start with the base version and end with the tone and gain, so all
 * stages restart together.
 */
#include "dsp/effects/units/distortion/WavefolderFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

WavefolderFxEngine::WavefolderFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                        GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (23, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings WavefolderFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->wavefolder;
    using namespace FxParamMapping;

    // The drive is modulated once and kept, so the value published for display is the one the fold
    // gain came from.
    const float drive = modulated (record.drive, n);
    unit.setFoldGain (folderGain (drive));
    record.displayDrive = drive;
    tone.setCutoffs (shaperHighPassHz (record.highPass), shaperLowPassHz (record.lowPass));
    setOutputGainDb (gainTwelveDb (modulated (record.outputGain, n)));
    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void WavefolderFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    SingleUnitFxEngine::prepareUnit (unitSpec);
    tone.prepare (unitSpec);
    resetUnit();
}

void WavefolderFxEngine::resetUnit() noexcept
{
    SingleUnitFxEngine::resetUnit();
    tone.reset();
    resetOutputGain();
}

void WavefolderFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    SingleUnitFxEngine::processUnit (block);
    tone.process (block);
    tone.snapToZero();
    applyOutputGain (block);
}
