#include "dsp/effects/UtilityFxEngine.h"

#include "dsp/effects/FxDataHandler.h"
#include "dsp/effects/FxParamMapping.h"

UtilityFxEngine::UtilityFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : ModulationFxEngine (34, fxDataToUse, modDataToUse, gateDataToUse),
      record (fxDataToUse->utility)
{
}

void UtilityFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    width.prepare (unitSpec);
    for (auto& gain : channelGains)
        gain.reset (unitSpec.sampleRate, 0.02);
    resetUnit();
}

void UtilityFxEngine::resetUnit() noexcept
{
    width.reset();
    for (auto& gain : channelGains)
        gain.setCurrentAndTargetValue (gain.getTargetValue());
}

ModulationFxEngine::PieceSettings UtilityFxEngine::readRecord (int n) noexcept
{
    using namespace FxParamMapping;

    width.setWidth (utilityWidth (modulated (record.width, n)));
    const float gain = centreGain = juce::Decibels::decibelsToGain (gainTwelveDb (modulated (record.gain, n)));
    const float pan = modulated (record.pan, n);
    channelGains[0].setTargetValue (gain * utilityLeftGain (pan));
    channelGains[1].setTargetValue (gain * utilityRightGain (pan));

    return { record.power, record.lane, -1.0f };
}

void UtilityFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    auto view = block;
    width.process (juce::dsp::ProcessContextReplacing<float> (view));

    // A single channel is the centre: it takes the gain, not the balance.
    if (block.getNumChannels() == 1)
    {
        channelGains[0].setTargetValue (centreGain);
    }

    for (size_t c = 0; c < juce::jmin ((size_t) 2, block.getNumChannels()); ++c)
        block.getSingleChannelBlock (c).multiplyBy (channelGains[c]);
}
