/*
 * Replaces non-finite samples in the first two channels before the base processes the block, and
 * sets up the delay that keeps the dry signal in line with the oversampled wet one.
 */
#include "dsp/effects/units/distortion/DistortionFxEngine.h"

#include "dsp/effects/parts/FxStateGuard.h"

namespace
{
// Above any oversampler's delay: the dry delay is sized for it once.
constexpr int maximumDryDelay = 16;
} // namespace

void DistortionFxEngine::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    dryWetStage.setMaximumWetLatency (maximumDryDelay);
    outputGain.reset (newSpec.sampleRate, 0.02);
    ModulationFxEngine::prepare (newSpec);
    // Follows the base's prepare because the shaper reports a delay of 0 until its own prepare has
    // built an oversampler.
    dryWetStage.setWetLatency (getShaper().getLatencyInSamples());
}

void DistortionFxEngine::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& block = context.getOutputBlock();

    for (size_t c = 0; c < juce::jmin ((size_t) 2, block.getNumChannels()); ++c)
    {
        auto* x = block.getChannelPointer (c);
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            x[i] = FxStateGuard::finiteOrZero (x[i]);
    }

    ModulationFxEngine::process (context);
}
