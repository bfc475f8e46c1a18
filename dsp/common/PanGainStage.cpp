#include "dsp/common/PanGainStage.h"

#include "base/VectorClones.h"
#include "dsp/common/RampedGain.h"

#include <cmath>

std::array<float, 2> PanGainStage::panVolumes (float pan) noexcept
{
    const float normalisedPan = 0.5f * (juce::jlimit (-1.0f, 1.0f, pan) + 1.0f);
    const float boost = std::sqrt (2.0f);
    return { std::sqrt (1.0f - normalisedPan) * boost, std::sqrt (normalisedPan) * boost };
}

void PanGainStage::setPan (float pan) noexcept
{
    // The volumes' targets follow the pan alone.
    if (pan == lastPan)
        return;

    lastPan = pan;
    const auto volumes = panVolumes (pan);
    leftVolume.setTargetValue (volumes[0]);
    rightVolume.setTargetValue (volumes[1]);
}

void PanGainStage::prepare (double newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    reset();
}

void PanGainStage::reset() noexcept
{
    leftVolume.reset (sampleRate, panRampSeconds);
    rightVolume.reset (sampleRate, panRampSeconds);
    level.reset (sampleRate, gainRamp);
}

KW_VECTOR_CLONES void PanGainStage::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();
    const auto numChannels = block.getNumChannels();

    // The framework's panner leaves a bypassed block as it is; its gain moves on.
    if (context.isBypassed)
    {
        level.skip (static_cast<int> (numSamples));
        return;
    }

    const bool panned = numChannels == 2;
    const bool panMoves = panned && (leftVolume.isSmoothing() || rightVolume.isSmoothing());

    if (! panMoves && ! level.isSmoothing())
    {
        const float gain = level.getTargetValue();

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel);
            const float volume = ! panned ? 1.0f : (channel == 0 ? leftVolume : rightVolume).getTargetValue();

            if (volume == 1.0f && gain == 1.0f)
                continue;

            if (volume == 1.0f)
                for (size_t i = 0; i < numSamples; ++i)
                    samples[i] = samples[i] * gain;
            else if (gain == 1.0f)
                for (size_t i = 0; i < numSamples; ++i)
                    samples[i] = samples[i] * volume;
            else
                for (size_t i = 0; i < numSamples; ++i)
                    samples[i] = samples[i] * volume * gain;
        }
        return;
    }

    // Moving: each ramp's values for a run of samples, then the samples, panned and levelled.
    constexpr size_t run = 64;
    float gains[run], volumes[2][run];

    for (size_t start = 0; start < numSamples; start += run)
    {
        const auto length = juce::jmin (run, numSamples - start);
        RampedGain::fillRamp (level, gains, length);

        for (size_t side = 0; side < 2 && panned; ++side)
        {
            auto& volume = side == 0 ? leftVolume : rightVolume;
            if (panMoves && volume.isSmoothing())
                RampedGain::fillRamp (volume, volumes[side], length);
            else
                std::fill (volumes[side], volumes[side] + length, volume.getTargetValue());
        }

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel) + start;

            if (panned)
                for (size_t i = 0; i < length; ++i)
                    samples[i] = samples[i] * volumes[channel][i] * gains[i];
            else
                for (size_t i = 0; i < length; ++i)
                    samples[i] = samples[i] * gains[i];
        }
    }
}
