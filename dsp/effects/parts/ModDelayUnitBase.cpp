/*
 * Fits a host's spec to the modulated-delay units: at most two channels, at least one sample.
 * numChannels may stay 0, though the returned spec says one.
 */
#include "dsp/effects/parts/ModDelayUnitBase.h"

juce::dsp::ProcessSpec ModDelayUnitBase::prepareFrame (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = spec.sampleRate;
    samplesPerMs = static_cast<float> (sampleRate / 1000.0);
    numChannels = juce::jmin ((size_t) 2, (size_t) spec.numChannels);
    maxBlock = juce::jmax ((size_t) 1, (size_t) spec.maximumBlockSize);

    return { sampleRate, (juce::uint32) maxBlock, (juce::uint32) juce::jmax ((size_t) 1, numChannels) };
}
