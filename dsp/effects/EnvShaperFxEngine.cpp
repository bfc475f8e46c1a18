#include "dsp/effects/EnvShaperFxEngine.h"

#include "dsp/effects/FxDataHandler.h"
#include "dsp/effects/FxParamMapping.h"

EnvShaperFxEngine::EnvShaperFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                      GateCtrlSeqData* gateDataToUse)
    : ModulationFxEngine (29, fxDataToUse, modDataToUse, gateDataToUse)
{
}

ModulationFxEngine::PieceSettings EnvShaperFxEngine::readRecord (int n) noexcept
{
    auto& record = fxData->envShaper;
    using namespace FxParamMapping;

    // Read over 0..1 itself, so the knobs' middle is exactly neutral and their ends reach +-1.
    shaper.setAttackEmphasis (envShaperWeight (modulatedValue (*amountCurves, modulationBus, record.attack, n, 0.0f, 1.0f)));
    shaper.setSustain (envShaperWeight (modulatedValue (*amountCurves, modulationBus, record.sustain, n, 0.0f, 1.0f)));

    return { record.power, record.lane, modulatedMix (record.mix, n) };
}

void EnvShaperFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    auto view = block;
    shaper.process (juce::dsp::ProcessContextReplacing<float> (view));
}
