#include "dsp/effects/WavefolderFxEngine.h"

#include "dsp/effects/FxDataHandler.h"
#include "dsp/effects/FxParamMapping.h"

WavefolderFxEngine::WavefolderFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                        GateCtrlSeqData* gateDataToUse)
    : DistortionFxEngine (23, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings WavefolderFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->wavefolder;
    using namespace FxParamMapping;

    const float drive = modulated (record.drive, n);
    unit.setFoldGain (folderGain (drive));
    record.displayDrive = drive;
    tone.setCutoffs (shaperHighPassHz (record.highPass), shaperLowPassHz (record.lowPass));
    setOutputGainDb (gainTwelveDb (modulated (record.outputGain, n)));
    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void WavefolderFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    unit.prepare (unitSpec);
    tone.prepare (unitSpec);
    resetUnit();
}

void WavefolderFxEngine::resetUnit() noexcept
{
    unit.reset();
    tone.reset();
    resetOutputGain();
}

void WavefolderFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    auto view = block;
    unit.process (juce::dsp::ProcessContextReplacing<float> (view));
    tone.process (block);
    tone.snapToZero();
    applyOutputGain (block);
}
