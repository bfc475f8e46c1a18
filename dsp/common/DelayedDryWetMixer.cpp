/*
 * Blends a wet block with a delayed copy of its dry input through two gain ramps. pushDrySamples
 * picks the block's path from the ramps' state, and the mixing call after it relies on that choice
 * and on the dry store filled then. So the two calls come in pairs, with the proportion set before
 * the push.
 */
#include "dsp/common/DelayedDryWetMixer.h"
#include "base/VectorClones.h"

#include <cmath>

void DelayedDryWetMixer::prepare (const juce::dsp::ProcessSpec& spec, int maximumLatency)
{
    sampleRate = spec.sampleRate;
    const int numChannels = static_cast<int> (spec.numChannels);
    dryStore.setSize (numChannels, static_cast<int> (spec.maximumBlockSize));
    // Read before dryDelay is prepared and set again after, so a latency set earlier carries over,
    // within the new maximum.
    const int latency = dryDelay.getDelay();
    dryDelay.prepare (numChannels, maximumLatency);
    dryDelay.setDelay (latency);
    reset();
}

void DelayedDryWetMixer::reset() noexcept
{
    dryGain.reset (sampleRate, rampSeconds);
    wetGain.reset (sampleRate, rampSeconds);
    dryDelay.reset();
}

void DelayedDryWetMixer::aimGainsAt (float mix) noexcept
{
    lastProportion = mix;
    // The squared gains sum to 1: a mix of 0.25 gives a dry gain of about 0.866 and a wet gain of
    // 0.5.
    dryGain.setTargetValue (std::sqrt (1.0f - mix));
    wetGain.setTargetValue (std::sqrt (mix));
}

void DelayedDryWetMixer::pushDrySamples (const juce::dsp::AudioBlock<const float>& block) noexcept
{
    // isSteadyAt is false while a ramp runs, so a gain on its way to 0 is still mixed until it
    // lands there.
    if (isSteadyAt (dryGain, 0.0f))
        paths = Paths::wetOnly;
    else if (isSteadyAt (wetGain, 0.0f))
        paths = Paths::dryOnly;
    else
        paths = Paths::both;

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

void DelayedDryWetMixer::mix (const juce::dsp::AudioBlock<float>& block) noexcept
{
    // mixWetSamples has already returned for a wet gain resting at 1, so here there is a gain to
    // apply.
    if (paths == Paths::wetOnly)
    {
        applyGain (block, wetGain);
        return;
    }

    const auto numChannels = juce::jmin (block.getNumChannels(), static_cast<size_t> (dryStore.getNumChannels()));
    const auto numSamples = juce::jmin (block.getNumSamples(), static_cast<size_t> (dryStore.getNumSamples()));
    const auto dry = juce::dsp::AudioBlock<float> (dryStore).getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);
    const auto out = block.getSubsetChannelBlock (0, numChannels).getSubBlock (0, numSamples);

    if (paths == Paths::dryOnly)
    {
        // The wet gain rests at 0, so the wet samples are overwritten rather than summed; a dry
        // gain resting at 1 needs no multiply.
        out.copyFrom (dry);
        if (! isSteadyAt (dryGain, 1.0f))
            applyGain (out, dryGain);
        return;
    }

    mixScaled (out, dry);
}

KW_VECTOR_CLONES void DelayedDryWetMixer::mixScaled (const juce::dsp::AudioBlock<float>& out, const juce::dsp::AudioBlock<float>& dry) noexcept
{
    // The same steps as the framework's mixer, the wet block and the dry store each scaled by
    // their gain and then summed, in one pass: each sample rounds as there.
    constexpr size_t run = 64;
    float wetGains[run], dryGains[run];

    for (size_t start = 0; start < out.getNumSamples(); start += run)
    {
        // The last run may be shorter: 150 samples take runs of 64, 64 and 22.
        const auto length = juce::jmin (run, out.getNumSamples() - start);
        // Both ramps are filled once per run, outside the channel loop, so every channel gets the
        // same gain at the same sample. Filling per channel would advance the ramps too far.
        wetGain.fill (wetGains, length);
        dryGain.fill (dryGains, length);

        for (size_t channel = 0; channel < out.getNumChannels(); ++channel)
        {
            auto* wet = out.getChannelPointer (channel) + start;
            const auto* drySamples = dry.getChannelPointer (channel) + start;

            for (size_t i = 0; i < length; ++i)
                wet[i] = wet[i] * wetGains[i] + drySamples[i] * dryGains[i];
        }
    }
}

void DelayedDryWetMixer::applyGain (const juce::dsp::AudioBlock<float>& block, LinearRamp& gain) noexcept
{
    // At rest one constant serves the whole block, and the ramp has nothing to advance.
    if (! gain.isSmoothing())
    {
        block.multiplyBy (gain.getTargetValue());
        return;
    }

    // The ramp's values a run at a time (AudioBlock::multiplyBy's, sample by sample).
    constexpr size_t run = 64;
    float gains[run];

    for (size_t start = 0; start < block.getNumSamples(); start += run)
    {
        const auto length = juce::jmin (run, block.getNumSamples() - start);
        gain.fill (gains, length);

        for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
            juce::FloatVectorOperations::multiply (block.getChannelPointer (channel) + start, gains, (int) length);
    }
}
