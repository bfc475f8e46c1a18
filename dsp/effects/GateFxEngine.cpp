#include "dsp/effects/GateFxEngine.h"

#include "dsp/effects/FxDataHandler.h"
#include "dsp/effects/FxParamMapping.h"

GateFxEngine::GateFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : ModulationFxEngine (28, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings GateFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->gate;
    using namespace FxParamMapping;

    gate.setThreshold (juce::Decibels::decibelsToGain (gateThresholdDb (modulated (record.threshold, n)), -1000.0f));
    // The ratio knob reaches "Inf" at exactly 1, so it is read up to 1 itself.
    gate.setRange (gateRangeDb (modulatedValue (*amountCurves, modulationBus, record.ratio, n, 0.0f, 1.0f)));
    gate.setAttack (gateAttackMs (juce::jlimit (0.0f, 1.0f, record.attack.load())));
    gate.setRelease (gateReleaseMs (juce::jlimit (0.0f, 1.0f, record.release.load())));

    return { record.power, record.lane, -1.0f };
}

void GateFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    auto view = block;
    gate.process (juce::dsp::ProcessContextReplacing<float> (view));

    auto& record = fxData->gate;
    displayFeed.add (static_cast<int> (block.getNumSamples()), gate.getInputPeak(),
                     FxParamMapping::dynamicsReduction (gate.getLastGain()), record.displayLevels, record.displayLevelValue);
}
