/*
 * Turns the input's loudness into one gain per sample and applies those gains to another block
 * later. process must run before applyGain for the same stretch of audio, because the gains stay
 * in a shared array whose valid length is gainCount. Both sides clip to that storage, so a block
 * longer than prepared is handled only in part.
 */
#include "dsp/effects/parts/DuckerStage.h"

#include <cmath>

namespace
{
constexpr float minimumGain = 0.001f; // -60 dB
}

void DuckerStage::prepare (const juce::dsp::ProcessSpec& spec)
{
    // One envelope channel is enough, since process merges all input channels into their highest
    // peak.
    envelope.prepare ({ spec.sampleRate, spec.maximumBlockSize, 1 });
    envelope.setAttackTime (100.0f);
    envelope.setReleaseTime (releaseMs);
    envelope.setLevelCalculationType (juce::dsp::BallisticsFilterLevelCalculationType::peak);
    gains.assign (juce::jmax ((size_t) 1, static_cast<size_t> (spec.maximumBlockSize)), 1.0f);
    reset();
}

void DuckerStage::reset()
{
    envelope.reset();
    std::fill (gains.begin(), gains.end(), 1.0f);
    gainCount = 0;
}

void DuckerStage::setSensitivity (float sensitivity) noexcept
{
    const float s = std::isfinite (sensitivity) ? juce::jlimit (0.0f, 1.0f, sensitivity) : 0.0f;
    // A sensitivity of 0.5 gives -30 dB, a threshold of about 0.032.
    threshold = juce::Decibels::decibelsToGain (-60.0f * s);
}

void DuckerStage::setReleaseSeconds (float seconds)
{
    const float ms = std::isfinite (seconds) ? juce::jlimit (1.0f, 5000.0f, seconds * 1000.0f) : 500.0f;

    if (ms != releaseMs)
    {
        releaseMs = ms;
        envelope.setReleaseTime (releaseMs);
    }
}

void DuckerStage::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    const auto& input = context.getInputBlock();
    const size_t numSamples = juce::jmin (input.getNumSamples(), gains.size());
    const size_t numChannels = input.getNumChannels();

    for (size_t k = 0; k < numSamples; ++k)
    {
        float level = 0.0f;
        for (size_t channel = 0; channel < numChannels; ++channel)
            level = juce::jmax (level, std::abs (input.getSample ((int) channel, (int) k)));

        // A sample that is not finite (or absurdly loud) reads as full scale for the envelope.
        if (! (level <= 1.0e6f))
            level = 1.0f;

        const float env = envelope.processSample (0, level);
        // With threshold 0.032 and envelope 0.5 the gain is about 0.063. At or below the threshold
        // it is 1, which also avoids dividing by a zero envelope.
        gains[k] = env > threshold ? juce::jmax (minimumGain, threshold / env) : 1.0f;
    }

    gainCount = numSamples;
    envelope.snapToZero();
}

void DuckerStage::applyGain (const juce::dsp::AudioBlock<float>& block) const noexcept
{
    // Samples past gainCount keep their level; after a reset that is the whole block.
    const size_t numSamples = juce::jmin (block.getNumSamples(), gainCount);

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        juce::FloatVectorOperations::multiply (block.getChannelPointer (channel), gains.data(), (int) numSamples);
}
