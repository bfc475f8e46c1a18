#pragma once

#include "dsp/effects/units/distortion/OversampledShaper.h"

#include <cmath>
#include <functional>
#include <juce_audio_basics/juce_audio_basics.h>

/** Measures a waveshaper's static curve: a slow sine through the prepared unit, each output
    sample against the curve of the input as it was the unit's delay earlier. */
namespace ShaperFixture
{
constexpr double slowSineHz = 20.0;

/** A sine of the given amplitude, slowSineHz, as many samples as asked, on both channels. */
inline juce::AudioBuffer<float> slowSine (double rate, float amplitude, int length, double delay = 0.0)
{
    juce::AudioBuffer<float> buffer (2, length);
    for (int i = 0; i < length; ++i)
    {
        const double value = amplitude * std::sin (juce::MathConstants<double>::twoPi * slowSineHz * (i - delay) / rate);
        buffer.setSample (0, i, (float) value);
        buffer.setSample (1, i, (float) value);
    }
    return buffer;
}

/** Largest difference between the unit's output and curve (input delayed by the unit's
    latency plus extraDelay samples), over the second half of a second of a slow sine. */
inline float maxCurveError (OversampledShaper& unit, double rate, float amplitude,
                            const std::function<float (float)>& curve, double extraDelay = 0.0)
{
    unit.prepare ({ rate, 512, 2 });
    const int length = (int) rate;
    auto buffer = slowSine (rate, amplitude, length);
    for (int start = 0; start < length; start += 512)
    {
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) start,
                                            (size_t) juce::jmin (512, length - start));
        unit.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    const auto aligned = slowSine (rate, amplitude, length, unit.getLatencyInSamples() + extraDelay);
    float worst = 0.0f;
    for (int c = 0; c < 2; ++c)
        for (int i = length / 2; i < length; ++i)
            worst = juce::jmax (worst, std::abs (buffer.getSample (c, i) - curve (aligned.getSample (c, i))));
    return worst;
}
} // namespace ShaperFixture
