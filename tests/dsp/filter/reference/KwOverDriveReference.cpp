/*
 * Applies a gain, a clamped rational tanh and a make-up gain to mono or stereo blocks in place.
 * setDrive starts a ramp, updateGains turns the ramp's value into the two gains, and process
 * refreshes them piece by piece while the ramp runs.
 */
#include "tests/dsp/filter/reference/KwOverDriveReference.h"

#include <cmath>

namespace reference
{
KwOverDrive::KwOverDrive()
{
    // Both gains start at 0, which would silence the output until a drive change.
    updateGains();
}

void KwOverDrive::prepare (const juce::dsp::ProcessSpec& spec)
{
    // At 48 kHz this is 24 steps. A step is taken per updateGains call, not per sample.
    driveRamp.reset (static_cast<int> (std::floor (spec.sampleRate * 0.0005)));
}

void KwOverDrive::reset()
{
    driveRamp.setCurrentAndTargetValue (driveRamp.getTargetValue());
}

void KwOverDrive::setDrive (float amount)
{
    driveRamp.setTargetValue (0.7f * amount);

    // With no ramp running, process does not refresh the gains, so it has to happen here.
    if (! driveRamp.isSmoothing())
        updateGains();
}

void KwOverDrive::updateGains() noexcept
{
    // At drive 0, c is 0.48, giving a pre-gain near 0.326 and a post-gain near 3.16, about unity
    // for quiet signals. At full drive c is 0.844, giving about 7.44 and 1.
    const float c = 0.52f * driveRamp.getNextValue() + 0.48f;
    const float c3 = c * c * c;
    const float c7 = c3 * c3 * c;

    preGain = 24.0f * c7 - 0.5f * c3 + 0.5f * c;

    const float k = (2.0f - c) * c * (preGain - 0.33f) + 0.33f;
    postGain = 1.0f / fastTanh (k);
}

void KwOverDrive::process (const juce::dsp::ProcessContextReplacing<float>& context)
{
    if (context.isBypassed)
        return;

    const auto& block = context.getOutputBlock();
    const auto numChannels = block.getNumChannels();

    // Other channel counts pass through unchanged.
    if (numChannels < 1 || numChannels > 2)
        return;

    if (! driveRamp.isSmoothing())
    {
        processSamples (block);
        return;
    }

    const auto numSamples = block.getNumSamples();

    // A block of 150 samples runs as 64, 64 and 22, each with constant gains.
    for (size_t start = 0; start < numSamples; start += gainUpdateInterval)
    {
        updateGains();
        processSamples (block.getSubBlock (start, juce::jmin<size_t> (gainUpdateInterval, numSamples - start)));
    }
}

void KwOverDrive::processSamples (const juce::dsp::AudioBlock<float>& block) const noexcept
{
    // fastTanh in two passes, the clamp first: in one loop the compiler turns the clamp into
    // branches and the loop stays scalar. The gain sits in a local, which no store can change.
    const float post = postGain;
    const auto numSamples = static_cast<int> (block.getNumSamples());

    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        juce::FloatVectorOperations::multiply (samples, preGain, numSamples);
        juce::FloatVectorOperations::clip (samples, samples, -3.0f, 3.0f, numSamples);

        for (int i = 0; i < numSamples; ++i)
            samples[i] = RationalSaturation::curve (samples[i]) * post;
    }
}
} // namespace reference
