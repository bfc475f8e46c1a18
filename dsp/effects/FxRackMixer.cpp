#include "dsp/effects/FxRackMixer.h"

void FxRackMixer::prepare (const juce::dsp::ProcessSpec& spec, int maximumLatency)
{
    sampleRate = spec.sampleRate;
    const int numChannels = static_cast<int> (spec.numChannels);
    dryStore.setSize (numChannels, static_cast<int> (spec.maximumBlockSize));
    const int latency = dryDelay.getDelay();
    dryDelay.prepare (numChannels, maximumLatency);
    dryDelay.setDelay (latency);
    reset();
}

void FxRackMixer::reset() noexcept
{
    wetGain.reset (sampleRate, rampSeconds);
    dryDelay.reset();
}

void FxRackMixer::pushDrySamples (const juce::dsp::AudioBlock<const float>& block) noexcept
{
    if (wetGain.isSmoothing())
        paths = Paths::both;
    else
        paths = wetGain.getTargetValue() > 0.5f ? Paths::wetOnly : Paths::dryOnly;

    if (paths == Paths::wetOnly)
    {
        dryDelay.push (block);
        return;
    }

    const auto numChannels = juce::jmin (block.getNumChannels(), static_cast<size_t> (dryStore.getNumChannels()));
    const auto numSamples = juce::jmin (block.getNumSamples(), static_cast<size_t> (dryStore.getNumSamples()));
    dryDelay.process (block.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples),
                      juce::dsp::AudioBlock<float> (dryStore).getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples));
}

void FxRackMixer::mixWetSamples (const juce::dsp::AudioBlock<float>& block) noexcept
{
    if (paths == Paths::wetOnly)
        return;

    const auto numChannels = juce::jmin (block.getNumChannels(), static_cast<size_t> (dryStore.getNumChannels()));
    const auto numSamples = juce::jmin (block.getNumSamples(), static_cast<size_t> (dryStore.getNumSamples()));
    const auto dry = juce::dsp::AudioBlock<float> (dryStore).getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);

    if (paths == Paths::dryOnly)
    {
        block.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples).copyFrom (dry);
        return;
    }

    for (size_t i = 0; i < numSamples; ++i)
    {
        const float wet = wetGain.getNextValue();
        const float dryShare = 1.0f - wet;

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& sample = block.getChannelPointer (channel)[i];
            sample = sample * wet + dry.getChannelPointer (channel)[i] * dryShare;
        }
    }
}
