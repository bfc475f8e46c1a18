#pragma once

#include "tests/support/GoldenRender.h"

#include <cmath>
#include <juce_core/juce_core.h>
#include <string>
#include <vector>

/** Inputs and measures for holding a fast modulation kernel to its reference. */
namespace KernelSignals
{
/** Cycle positions (0..1) of a clock whose rate moves: the rate sweeps up and down around
    `hz` by a factor of up to 4 over the signal, at the sample rate given. */
inline std::vector<float> movingPhases (double sampleRate, double hz, int numSamples, double start = 0.0)
{
    std::vector<float> phases (static_cast<size_t> (numSamples));
    double phase = start;

    for (int i = 0; i < numSamples; ++i)
    {
        const double sweep = std::pow (4.0, std::sin (juce::MathConstants<double>::twoPi * i / numSamples));
        phase += hz * sweep / sampleRate;
        phase -= std::floor (phase);
        phases[static_cast<size_t> (i)] = static_cast<float> (phase);
    }

    return phases;
}

/** Positions held for a while, then jumping to a new random place (forwards or back). */
inline std::vector<float> steppedPhases (int numSamples, int seed)
{
    juce::Random random (seed);
    std::vector<float> phases (static_cast<size_t> (numSamples));
    float value = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        if (i % 97 == 0)
            value = random.nextFloat();

        phases[static_cast<size_t> (i)] = value;
    }

    return phases;
}

/** Random values in lo..hi. */
inline std::vector<float> noise (int numSamples, int seed, float lo = 0.0f, float hi = 1.0f)
{
    juce::Random random (seed);
    std::vector<float> values (static_cast<size_t> (numSamples));
    for (auto& v : values)
        v = lo + (hi - lo) * random.nextFloat();
    return values;
}

/** A sine of the given frequency and amplitude. */
inline std::vector<float> sine (double sampleRate, double hz, int numSamples, float amplitude)
{
    std::vector<float> values (static_cast<size_t> (numSamples));
    for (int i = 0; i < numSamples; ++i)
        values[static_cast<size_t> (i)] = amplitude * static_cast<float> (std::sin (juce::MathConstants<double>::twoPi * hz * i / sampleRate));
    return values;
}

/** The difference's energy over the reference's, in dB (-300 when they are identical). */
using GoldenRender::errorDb;

/** The largest difference over the reference's RMS, in dB: no single sample strays. */
inline double peakErrorDb (const std::vector<float>& reference, const std::vector<float>& fast)
{
    double signal = 0.0, peak = 0.0;
    for (size_t i = 0; i < reference.size(); ++i)
    {
        signal += static_cast<double> (reference[i]) * reference[i];
        peak = juce::jmax (peak, std::abs (static_cast<double> (fast[i]) - reference[i]));
    }

    if (peak == 0.0)
        return -300.0;

    return 20.0 * std::log10 (peak / std::sqrt (juce::jmax (signal / static_cast<double> (reference.size()), 1.0e-30)));
}
} // namespace KernelSignals
