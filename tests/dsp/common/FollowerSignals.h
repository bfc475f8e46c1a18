#pragma once

#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

/** Inputs for the envelope follower's detector tests. */
namespace FollowerSignals
{
/** A sine that fades out and then silence, so that both states fall below their snapping
    thresholds at some block's end. */
inline std::vector<float> fadingSine (double rate, int n)
{
    auto values = KernelSignals::sine (rate, 220.0, n, 1.0f);
    for (int i = 0; i < n; ++i)
        values[(size_t) i] *= i < n / 2 ? std::pow (1.0e-6f, 2.0f * static_cast<float> (i) / static_cast<float> (n)) : 0.0f;
    return values;
}

/** Noise whose level swells and falls over about a minute and a half at 48 kHz. */
inline std::vector<float> swellingNoise (int n, int seed)
{
    auto values = KernelSignals::noise (n, seed, -1.0f, 1.0f);
    for (int i = 0; i < n; ++i)
        values[(size_t) i] *= 0.55f + 0.45f * static_cast<float> (std::sin (0.00007 * i));
    return values;
}
using Named = std::vector<std::pair<std::string, std::vector<float>>>;

/** Levels from quiet to loud for the detector's short runs: noise, sines high and low,
    steps, loud noise and a fade. */
inline Named shortRuns (double rate, int n)
{
    using namespace KernelSignals;
    return { { "noise", noise (n, 32, -1.0f, 1.0f) },          { "sines", sine (rate, 440.0, n, 0.8f) },
             { "low sine", sine (rate, 31.0, n, 0.5f) },       { "steps", steppedPhases (n, 33) },
             { "loud noise", noise (n, 31, -1000.0f, 1000.0f) }, { "fading sine", fadingSine (rate, n) } };
}

/** The detector's runs of minutes: noise swelling and falling, a sine, steps and a fade. */
inline Named longRuns (double rate, int n)
{
    using namespace KernelSignals;
    return { { "swelling noise", swellingNoise (n, 41) },
             { "sine", sine (rate, 440.0, n, 0.8f) },
             { "steps", steppedPhases (n, 2000) },
             { "fading sine", fadingSine (rate, n) } };
}

/** The last minute of a run at the rate. */
inline std::vector<float> lastMinute (const std::vector<float>& v, double rate)
{
    return std::vector<float> (v.end() - static_cast<long> (rate) * 60, v.end());
}
} // namespace FollowerSignals
