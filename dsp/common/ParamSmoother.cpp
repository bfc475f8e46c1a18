#include "dsp/common/ParamSmoother.h"

#include <cmath>

void ParamSmoother::setTime (float seconds) noexcept
{
    const float samples = seconds * sampleRate;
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

    // Four samples at a time, each straight from the state before them: y[i + j] =
    // a^(j + 1) s + t[j], where t[j] = (1 - a) x[i + j] + a t[j - 1] does not wait for s. The
    // recursion then takes one step per four samples instead of one per sample.
    const float a2 = a * a, a3 = a2 * a, a4 = a2 * a2;
    int i = 0;

    for (; i + 4 <= n; i += 4)
    {
        const float t0 = oneMinusA * data[i];
        const float t1 = oneMinusA * data[i + 1] + a * t0;
        const float t2 = oneMinusA * data[i + 2] + a * t1;
        const float t3 = oneMinusA * data[i + 3] + a * t2;
        data[i] = a * s + t0;
        data[i + 1] = a2 * s + t1;
        data[i + 2] = a3 * s + t2;
        s = a4 * s + t3;
        data[i + 3] = s;
    }

    for (; i < n; ++i)
    {
        s = a * s + oneMinusA * data[i];
        data[i] = s;
    }

    // A value without a number (NaN or infinite input) would stay in the state for good.
    state = std::abs (s) <= 1.0e-8f || ! std::isfinite (s) ? 0.0f : s;
}
