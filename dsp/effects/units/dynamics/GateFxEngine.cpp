/*
 * Runs the gate as one effect and feeds its display. readRecord maps the record's values to a
 * linear threshold, a range in dB and times in ms; processUnit gates the block first, because the
 * peak and gain it then hands to the display belong to the block just processed.
 */
#include "dsp/effects/units/dynamics/GateFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

GateFxEngine::GateFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (28, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings GateFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->gate;
    using namespace FxParamMapping;

    unit.setThreshold (juce::Decibels::decibelsToGain (gateThresholdDb (modulated (record.threshold, n)), -1000.0f));
    // The ratio knob reaches "Inf" at exactly 1, so it is read up to 1 itself.
    unit.setRange (gateRangeDb (modulatedValue (*amountCurves, modulationBus, record.ratio, n, 0.0f, 1.0f)));
    // Attack and release are read without modulation, so they are limited to 0..1 here before the
    // mapping.
    unit.setAttack (gateAttackMs (juce::jlimit (0.0f, 1.0f, record.attack.load())));
    unit.setRelease (gateReleaseMs (juce::jlimit (0.0f, 1.0f, record.release.load())));

    return { record.power, record.lane, -1.0f };
}

void GateFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    SingleUnitFxEngine::prepareUnit (unitSpec);
    displayFeed.reset();
}

void GateFxEngine::resetUnit() noexcept
{
    SingleUnitFxEngine::resetUnit();
    displayFeed.reset();
}

void GateFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    SingleUnitFxEngine::processUnit (block);

    auto& record = fxData->gate;
    // The reduction shown comes from the gain at the piece's last sample, not from its largest
    // gain.
    displayFeed.add (static_cast<int> (block.getNumSamples()), unit.getInputPeak(),
                     FxParamMapping::dynamicsReduction (unit.getLastGain()), record.displayLevels, record.displayLevelValue);
}
