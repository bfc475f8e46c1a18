#include "dsp/common/EnvelopeFollower.h"

#include "dsp/common/ModAmountCurves.h"

void EnvelopeFollower::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = static_cast<float> (spec.sampleRate);
    scratch.setSize (1, static_cast<int> (spec.maximumBlockSize));
    scratch.clear();
}

float EnvelopeFollower::coefficientFor (float seconds) const noexcept
{
    return fastExp (-1.0023935f / juce::jmax (seconds * sampleRate, 1.0f));
}

void EnvelopeFollower::setAttack (float seconds) noexcept  { attackCoefficient = coefficientFor (seconds); }
void EnvelopeFollower::setRelease (float seconds) noexcept { releaseCoefficient = coefficientFor (seconds); }

void EnvelopeFollower::setInputGainDb (float decibels) noexcept
{
    inputGain = decibels > -100.0f ? std::pow (10.0f, decibels * 0.05f) : 0.0f;
}

void EnvelopeFollower::process (const juce::dsp::AudioBlock<const float>& input,
                                const juce::dsp::AudioBlock<float>& output, int mode, int numSamples) noexcept
{
    const int n = juce::jmin (numSamples, scratch.getNumSamples(), static_cast<int> (input.getNumSamples()),
                              static_cast<int> (output.getNumSamples()));

    if (n < 1 || input.getNumChannels() == 0 || output.getNumChannels() == 0)
        return;

    auto* detector = scratch.getWritePointer (0);
    juce::FloatVectorOperations::copy (detector, input.getChannelPointer (0), n);

    if (mode == 2 && input.getNumChannels() > 1)
    {
        juce::FloatVectorOperations::add (detector, input.getChannelPointer (1), n);
        juce::FloatVectorOperations::multiply (detector, 0.707f, n);
    }

    if (inputGain != 1.0f)
        juce::FloatVectorOperations::multiply (detector, inputGain, n);

    juce::FloatVectorOperations::abs (detector, detector, n);

    auto* out = output.getChannelPointer (0);
    float env = envelope;

    for (int i = 0; i < n; ++i)
    {
        const float x = detector[i];
        const float c = env < x ? attackCoefficient : releaseCoefficient;
        env = c * (env - x) + x;
        out[i] = env;
    }

    envelope = std::abs (env) <= 1.0e-8f ? 0.0f : env;
}
