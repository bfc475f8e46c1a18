/*
 * Runs a width unit and then applies a gain to each of the first two channels. readRecord()
 * converts the modulated record values into targets for the width and the gains, and processUnit()
 * ramps towards them while it processes.
 */
#include "dsp/effects/units/utility/UtilityFxEngine.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "dsp/effects/parts/FxParamMapping.h"

UtilityFxEngine::UtilityFxEngine (FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse, GateCtrlSeqData* gateDataToUse)
    : SingleUnitFxEngine (34, fxDataToUse, modDataToUse, gateDataToUse),
      record (fxDataToUse->utility)
{
}

void UtilityFxEngine::prepareUnit (const juce::dsp::ProcessSpec& unitSpec)
{
    SingleUnitFxEngine::prepareUnit (unitSpec);
    // 960 steps at 48 kHz.
    for (auto& gain : channelGains)
        gain.reset (unitSpec.sampleRate, 0.02);
    resetUnit();
}

void UtilityFxEngine::resetUnit() noexcept
{
    SingleUnitFxEngine::resetUnit();
    // Snapping to the targets avoids a fade from an old level after a reset.
    for (auto& gain : channelGains)
        gain.setCurrentAndTargetValue (gain.getTargetValue());
}

ModulationFxEngine::PieceSettings UtilityFxEngine::readRecord (int n) noexcept
{
    using namespace FxParamMapping;

    unit.setWidth (utilityWidth (modulated (record.width, n)));
    // The gain is kept without the pan factors so that processUnit() can use it for mono.
    const float gain = centreGain = juce::Decibels::decibelsToGain (gainTwelveDb (modulated (record.gain, n)));
    const float pan = modulated (record.pan, n);
    channelGains[0].setTargetValue (gain * utilityLeftGain (pan));
    channelGains[1].setTargetValue (gain * utilityRightGain (pan));

    return { record.power, record.lane, -1.0f };
}

void UtilityFxEngine::processUnit (const juce::dsp::AudioBlock<float>& block) noexcept
{
    SingleUnitFxEngine::processUnit (block);

    // A single channel is the centre: it takes the gain, not the balance.
    if (block.getNumChannels() == 1)
    {
        // Replaces the panned target from readRecord() before the ramp is stepped below.
        channelGains[0].setTargetValue (centreGain);
    }

    // Channels beyond the second get no gain.
    for (size_t c = 0; c < juce::jmin ((size_t) 2, block.getNumChannels()); ++c)
        block.getSingleChannelBlock (c).multiplyBy (channelGains[c]);
}
