/*
 * Runs the drive unit as a rack effect and shapes its tone afterwards. readRecord passes the
 * settings on and returns the power, lane and mix; processUnit sends the block in place through
 * the drive curve, the three filters in series and the output gain. Drive, output gain and mix go
 * through modulation, while the band gains are taken from the record as they stand.
 */
#include "dsp/effects/units/distortion/DriveFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

DriveFxEngine::DriveFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (22, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings DriveFxEngine::readRecord (int n) noexcept
{
    const auto& record = fxData->drive;
    using namespace FxParamMapping;

    unit.setMode (record.mode);
    unit.setDrive (modulated (record.drive, n));

    // One index reads all three arrays, so they must keep the same order, low, mid, high, and have
    // an entry for each element of toneBands.
    const float gains[] { record.lowGain, record.midGain, record.highGain };
    const float frequencies[] { toneLowHz, toneMidHz, toneHighHz };
    const int modes[] { SevenModeSvf::lowShelf, SevenModeSvf::bell, SevenModeSvf::highShelf };
    for (size_t band = 0; band < toneBands.size(); ++band)
        toneBands[band].setParameters (frequencies[band], toneQ, shelfGainA (toneGainDb (gains[band])), modes[band]);

    setOutputGainDb (gainTwelveDb (modulated (record.outputGain, n)));
    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void DriveFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    SingleUnitFxEngine::prepareUnit (unitSpec);
    for (auto& band : toneBands)
        band.prepare (unitSpec);
    resetUnit();
}

void DriveFxEngine::resetUnit() noexcept
{
    SingleUnitFxEngine::resetUnit();
    for (auto& band : toneBands)
        band.reset();
    resetOutputGain();
}

void DriveFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    SingleUnitFxEngine::processUnit (block);

    auto view = block;
    for (auto& band : toneBands)
    {
        band.process (juce::dsp::ProcessContextReplacing<float> (view));
        band.flushStates();
    }
    applyOutputGain (block);
}
