/*
 * Fades an effect unit between its processed output and its untouched input, and keeps the blocks
 * and data pointers that units work with. Within a block the calls build on each other:
 * updateSwitching sets the ramp targets and start offset, keepDryForSwitching copies the input if
 * the ramps need it, the unit processes, and applySwitching blends both and advances the ramps.
 */
#include "dsp/effects/engine/KwFxEngineBase.h"

#include "dsp/common/GateCtrlSeqData.h"

#include <cmath>

namespace
{
void snap (juce::SmoothedValue<float>& ramp) noexcept
{
    ramp.setCurrentAndTargetValue (ramp.getTargetValue());
}
} // namespace

KwFxEngineBase::KwFxEngineBase (int type, FxDataHandler* fxDataToUse, ModDataHandler* modDataToUse,
                                GateCtrlSeqData* gateDataToUse)
    : unitType (type), fxData (fxDataToUse), modData (modDataToUse), gateData (gateDataToUse)
{
    dryWetStage.setMixingRule (KwFxDryWetStage::MixingRule::squareRoot3dB);
    dryWetStage.setRampTime (0.01);
    // setRampTime only stores the time; reset turns it into steps, 441 at the default 44100 Hz.
    dryWetStage.reset();
}

KwFxEngineBase::~KwFxEngineBase() = default;

// A derived prepare calls this before updateRampLengths, which reads the stored spec, and sets
// prepared itself.
void KwFxEngineBase::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    dryWetStage.prepare (spec);
}

void KwFxEngineBase::reset()
{
    snap (dryRamp);
    snap (wetRamp);
}

void KwFxEngineBase::updateRampLengths()
{
    const double fs = spec.sampleRate;

    blockRamp.setCurrentAndTargetValue (0.0f);
    // 512 x fs / max (fs, 8000): exactly 512 from 8 kHz up, shorter below.
    blockRamp.reset (static_cast<int> (std::floor (512.0 * fs / juce::jmax (fs, 8000.0))));

    // The switching time is the float 0.008, as the units have always used it.
    const int switchSteps = static_cast<int> (std::floor (fs * static_cast<double> (0.008f)));
    // At 44100 Hz, 352.8 is floored to 352 steps. This reset also ends a running fade at its
    // target.
    dryRamp.reset (switchSteps);
    wetRamp.reset (switchSteps);
}

void KwFxEngineBase::setScratchBlocks (juce::dsp::AudioBlock<float> dryWetStorage, juce::dsp::AudioBlock<float> aux,
                                       juce::dsp::AudioBlock<float> dry) noexcept
{
    dryWetStage.setDryStorage (dryWetStorage);
    auxScratch = aux;
    dryScratch = dry;
}

bool KwFxEngineBase::updateSwitching (bool powerOn, int lane, int numSamples) noexcept
{
    bool on = powerOn;
    switchStart = 0;

    if (powerOn && gateData != nullptr && gateData->ctrlSeqPower && lane > 0)
    {
        const auto state = gateData->getLaneState (lane);
        on = state.gate;
        // The cap leaves the ramps two samples to move in: offset 63 of 64 becomes 62. For a
        // single sample the cap is -1, which jmax lifts to 0.
        switchStart = juce::jmax (0, juce::jmin (state.eventOffset, numSamples - 2));
    }

    dryRamp.setTargetValue (on ? 0.0f : 1.0f);
    wetRamp.setTargetValue (on ? 1.0f : 0.0f);
    // Stays true through the fade-out, so the unit keeps running until the wet ramp rests at 0.
    return wetRamp.isSmoothing() || wetRamp.getCurrentValue() > 0.0f;
}

juce::dsp::AudioBlock<float> KwFxEngineBase::keepDryForSwitching (const juce::dsp::AudioBlock<float>& block) noexcept
{
    // The copy is also needed while the ramps rest at all-dry, because applySwitching then
    // replaces the output with it. The test relies on targets that updateSwitching has already
    // set.
    if (! (wetRamp.isSmoothing() || dryRamp.isSmoothing() || dryRamp.getCurrentValue() > 0.0f))
        return {};

    const auto numChannels = juce::jmin (block.getNumChannels(), dryScratch.getNumChannels());
    const auto numSamples = juce::jmin (block.getNumSamples(), dryScratch.getNumSamples());
    auto dry = dryScratch.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    dry.copyFrom (block);
    return dry;
}

void KwFxEngineBase::applySwitching (const juce::dsp::AudioBlock<float>& block,
                                     const juce::dsp::AudioBlock<float>& dry) noexcept
{
    const auto numSamples = dry.getNumSamples();

    if (numSamples == 0)
        return;

    const auto head = juce::jmin (numSamples, static_cast<size_t> (switchStart));

    for (size_t i = 0; i < numSamples; ++i)
    {
        // The ramps advance once per sample, outside the channel loop, so the channels share one
        // gain and the fade keeps its length.
        const bool moving = i >= head;
        const float dryGain = moving ? dryRamp.getNextValue() : dryRamp.getCurrentValue();
        const float wetGain = moving ? wetRamp.getNextValue() : wetRamp.getCurrentValue();

        for (size_t channel = 0; channel < dry.getNumChannels(); ++channel)
        {
            auto& sample = block.getChannelPointer (channel)[i];
            sample = sample * wetGain + dry.getChannelPointer (channel)[i] * dryGain;
        }
    }
}

float KwFxEngineBase::modulated (const ModulatedParam& param, int numSamples) const noexcept
{
    return modulatedValue (*amountCurves, modulationBus, param, numSamples, 1.0e-7f, 0.9999999f);
}
