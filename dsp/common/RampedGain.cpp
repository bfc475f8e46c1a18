/*
 * Multiplies blocks in place by a gain that glides to its target, taking one of three paths per
 * block: bypassed, resting or ramping. They all work on the one ramp held in gain, which a ramping
 * block draws from once per run of samples and shares between its channels. prepare has to come
 * before a new ramp length takes effect, since reset leaves the ramp alone while the sample rate
 * is 0.
 */
#include "dsp/common/RampedGain.h"

#include "base/VectorClones.h"
#include "dsp/common/SampleGuards.h"

namespace
{
constexpr size_t stackRun = 64;

// Runs of at most stackRun samples, so the ramp's values fit a small array on the stack.
template <typename Apply>
void forRampRuns (LinearRamp& ramp, size_t numSamples, Apply&& apply) noexcept
{
    float gains[stackRun];

    for (size_t start = 0; start < numSamples; start += stackRun)
    {
        // 150 samples make runs of 64, 64 and 22.
        const auto length = juce::jmin (stackRun, numSamples - start);
        // Filling moves the ramp on, so it happens once per run, before the channels are visited;
        // a fill per channel would give each one different gains.
        ramp.fill (gains, length);
        apply (start, length, gains);
    }
}
} // namespace

void RampedGain::fillRamp (juce::SmoothedValue<float>& ramp, float* gains, size_t numSamples) noexcept
{
    // On a copy, which the stores into gains cannot touch, so its state stays in registers.
    auto moving = ramp;
    for (size_t i = 0; i < numSamples; ++i)
        gains[i] = moving.getNextValue();
    // Without this the next block would repeat the same stretch of the ramp.
    ramp = moving;
}

void RampedGain::setRampDurationSeconds (double newDurationSeconds) noexcept
{
    // Setting the same length again must not cut short a ramp under way, as reset makes the gain
    // jump.
    if (rampDurationSeconds != newDurationSeconds)
    {
        rampDurationSeconds = newDurationSeconds;
        reset();
    }
}

void RampedGain::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    sampleRate = spec.sampleRate;
    reset();
}

void RampedGain::reset() noexcept
{
    if (sampleRate > 0.0)
        gain.reset (sampleRate, rampDurationSeconds);
}

void RampedGain::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();
    const auto numChannels = block.getNumChannels();

    if (context.isBypassed)
    {
        // The ramp keeps time while the samples pass unchanged.
        gain.skip (static_cast<int> (numSamples));
        return;
    }

    if (! gain.isSmoothing())
    {
        const float g = gain.getTargetValue();
        if (g != 1.0f)
            for (size_t channel = 0; channel < numChannels; ++channel)
                juce::FloatVectorOperations::multiply (block.getChannelPointer (channel), g, (int) numSamples);
        return;
    }

    forRampRuns (gain, numSamples, [&] (size_t start, size_t length, const float* gains)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::multiply (block.getChannelPointer (channel) + start, gains, (int) length);
    });
}

KW_VECTOR_CLONES void RampedGain::processClipped (const juce::dsp::AudioBlock<float>& block, float limit) noexcept
{
    const auto numSamples = block.getNumSamples();
    const auto numChannels = block.getNumChannels();

    const auto clip = [limit] (float x) noexcept { return SampleGuards::clipFinite (x, limit); };

    if (! gain.isSmoothing())
    {
        const float g = gain.getTargetValue();

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel);

            // Unity drops only the multiplication: the samples still need clipping, so this path
            // cannot return early as process does.
            if (g == 1.0f)
                for (size_t i = 0; i < numSamples; ++i)
                    samples[i] = clip (samples[i]);
            else
                for (size_t i = 0; i < numSamples; ++i)
                    samples[i] = clip (samples[i] * g);
        }
        return;
    }

    forRampRuns (gain, numSamples, [&] (size_t start, size_t length, const float* gains)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel) + start;
            // The product is what gets clipped: with a limit of 1, 0.8 times 2 gives 1, while a
            // product that overflows to infinity gives 0.
            for (size_t i = 0; i < length; ++i)
                samples[i] = clip (samples[i] * gains[i]);
        }
    });
}
