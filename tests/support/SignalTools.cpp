#include "tests/support/SignalTools.h"

#include <cmath>

namespace SignalTools
{
void fillSine (juce::AudioBuffer<float>& buffer, double frequency, double sampleRate, float amplitude, double& phase)
{
    const double step = juce::MathConstants<double>::twoPi * frequency / sampleRate;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto sample = amplitude * static_cast<float> (std::sin (phase));
        phase += step;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.setSample (channel, i, sample);
    }

    phase = std::fmod (phase, juce::MathConstants<double>::twoPi);
}

float rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    const int count = length < 0 ? buffer.getNumSamples() - start : length;
    return buffer.getRMSLevel (channel, start, count);
}

float decibels (float ratio)
{
    return juce::Decibels::gainToDecibels (ratio, -200.0f);
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}
int peakIndex (const juce::AudioBuffer<float>& buffer, int channel)
{
    int peak = 0;
    for (int i = 1; i < buffer.getNumSamples(); ++i)
        if (std::abs (buffer.getSample (channel, i)) > std::abs (buffer.getSample (channel, peak)))
            peak = i;
    return peak;
}

void fillImpulse (juce::AudioBuffer<float>& buffer)
{
    buffer.clear();
    for (int channel = 0; channel < juce::jmin (2, buffer.getNumChannels()); ++channel)
        buffer.setSample (channel, 0, 1.0f);
}
} // namespace SignalTools
