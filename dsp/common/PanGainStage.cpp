/*
 * Pans a stereo block and scales it by a gain, in place. The setters only move ramp targets;
 * process picks the cheapest path for each block: bypass, constant multiplies while the ramps it
 * needs rest, or processMoving while one of them runs. The ramps carry their position from block
 * to block, so each has to advance once per sample however many channels there are.
 */
#include "dsp/common/PanGainStage.h"

#include "base/VectorClones.h"

#include <cmath>

std::array<float, 2> PanGainStage::panVolumes (float pan) noexcept
{
    // Maps -1..1 onto 0..1, clamping first so that neither square root sees a negative. Pan 0
    // gives 0.5 and volumes of about 1 each; pan 1 gives 0 on the left and about 1.414 on the
    // right.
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
    // Stored before reset, which works out the ramp lengths from it.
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
        // The volume ramps are not advanced here, so an unfinished pan move resumes where it stood
        // once bypass ends.
        level.skip (static_cast<int> (numSamples));
        return;
    }

    const bool panned = numChannels == 2;
    // Without two channels a pending pan ramp does not count, so such a block can still take the
    // constant path.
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

            // Where both factors apply, the volume is multiplied in before the gain, as in
            // processMoving, so both paths round alike.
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

    processMoving (block);
}

KW_VECTOR_CLONES void PanGainStage::processMoving (const juce::dsp::AudioBlock<float>& block) noexcept
{
    // Each ramp's values for a run of samples, then the samples, panned and levelled. A level
    // that rests is a constant of the loops (multiplying by 1 changes no sample).
    const auto numSamples = block.getNumSamples();
    const auto numChannels = block.getNumChannels();
    const bool panned = numChannels == 2;
    constexpr size_t run = 64;
    float gains[run], volumes[2][run];
    const bool levelMoves = level.isSmoothing();
    const float steadyGain = level.getTargetValue();

    for (size_t start = 0; start < numSamples; start += run)
    {
        // The last run may be short: 150 samples go as 64, 64 and 22.
        const auto length = juce::jmin (run, numSamples - start);

        // Filled outside the channel loop because filling advances the ramp: all channels must
        // share the same values.
        if (levelMoves)
            level.fill (gains, length);

        if (panned)
        {
            leftVolume.fill (volumes[0], length);
            rightVolume.fill (volumes[1], length);
        }

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel) + start;

            // Reading gains without testing levelMoves relies on process: an unpanned block gets
            // here only while the level ramps, otherwise gains would be unset.
            if (! panned)
                for (size_t i = 0; i < length; ++i)
                    samples[i] = samples[i] * gains[i];
            else if (levelMoves)
                for (size_t i = 0; i < length; ++i)
                    samples[i] = samples[i] * volumes[channel][i] * gains[i];
            else if (steadyGain == 1.0f)
                for (size_t i = 0; i < length; ++i)
                    samples[i] = samples[i] * volumes[channel][i];
            else
                for (size_t i = 0; i < length; ++i)
                    samples[i] = samples[i] * volumes[channel][i] * steadyGain;
        }
    }
}
