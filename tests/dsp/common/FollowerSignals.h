#pragma once

#include "tests/dsp/modulation/reference/KernelSignals.h"

#include <cmath>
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
} // namespace FollowerSignals
