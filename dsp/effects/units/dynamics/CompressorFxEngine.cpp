/*
 * Runs the compressor as one effect with a smoothed output gain and a display feed. readRecord
 * sets the unit's targets and folds the optional make-up into the output gain; processUnit
 * compresses, applies that gain and then passes the unit's peaks to the display, so the levels
 * shown are those before compression.
 */
#include "dsp/effects/units/dynamics/CompressorFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

CompressorFxEngine::CompressorFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                        GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (27, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings CompressorFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->compressor;
    using namespace FxParamMapping;

    const float thresholdDb = compThresholdDb (modulated (record.threshold, n));
    const float ratioPosition = modulated (record.ratio, n);
    // The floor of -1000 dB keeps very low thresholds apart: with JUCE's default, -100 dB and
    // below would become a gain of 0.
    unit.setThreshold (juce::Decibels::decibelsToGain (thresholdDb, -1000.0f));
    unit.setRatio (ratioPosition);
    unit.setAttack (record.attack);
    unit.setRelease (record.release);

    float gainDb = gainTwelveDb (modulated (record.outputGain, n));
    // The ratio is worked out by the unit's own formula and must change together with
    // updateDerived: position 0.5 gives a curve value of about 0.183 and a ratio of about 2.64.
    // The make-up follows the target values, not the unit's 1 ms glide.
    if (record.makeUp)
        gainDb += compMakeUpDb (thresholdDb, unit.curve (ratioPosition) * 9.0f + 1.0f);
    outputGain.setTargetValue (juce::Decibels::decibelsToGain (gainDb));

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void CompressorFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    SingleUnitFxEngine::prepareUnit (unitSpec);
    outputGain.reset (unitSpec.sampleRate, 0.01);
    outputGain.setCurrentAndTargetValue (outputGain.getTargetValue());
    displayFeed.reset();
}

void CompressorFxEngine::resetUnit() noexcept
{
    SingleUnitFxEngine::resetUnit();
    // Jumps to the target, so that no old gain ramp runs on after a reset.
    outputGain.setCurrentAndTargetValue (outputGain.getTargetValue());
    displayFeed.reset();
}

void CompressorFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    SingleUnitFxEngine::processUnit (block);
    applyGain (outputGain, block);

    auto& record = fxData->compressor;
    displayFeed.add (static_cast<int> (block.getNumSamples()), unit.getInputPeak(),
                     FxParamMapping::dynamicsReduction (unit.getGainPeak()), record.displayLevels,
                     record.displayLevelValue);
}
