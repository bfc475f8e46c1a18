/*
 * Smooths the first channel of a block in place with a one-pole low-pass whose state carries over
 * between blocks.
 */
#include "dsp/filter/ParamSmoother.h"

void ParamSmoother::setTime (float seconds) noexcept
{
    const float samples = seconds * sampleRate;
    // 0.01 s at 44100 Hz is 441 samples and gives about 0.986; a time of 0 passes data unchanged.
    a = samples > 0.0f ? std::exp (-juce::MathConstants<float>::twoPi / samples) : 0.0f;
    oneMinusA = 1.0f - a;
}

void ParamSmoother::processBlock (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    const int n = juce::jmin (numSamples, static_cast<int> (block.getNumSamples()));

    if (n < 1 || block.getNumChannels() == 0)
        return;

    auto* data = block.getChannelPointer (0);
    float s = state;

    for (int i = 0; i < n; ++i)
    {
        s = a * s + oneMinusA * data[i];
        data[i] = s;
    }

    state = std::abs (s) <= 1.0e-8f ? 0.0f : s;
}
