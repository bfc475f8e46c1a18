#pragma once

#include "dsp/common/ShapeTables.h"

#include <array>
#include <cmath>
#include <cstddef>

/** The steps the follower's lane references share, one lane at a time. */
namespace FollowerLaneSteps
{
using Eight = std::array<float, 8>;

/** a to a^8 rounded from doubles, and what a^8 leaves over its float. */
inline Eight powersOf (float a, float& rest)
{
    Eight powers {};
    double power = 1.0;
    for (size_t k = 0; k < 8; ++k)
        powers[k] = static_cast<float> (power *= a);
    rest = static_cast<float> (power - static_cast<double> (powers[7]));
    return powers;
}

/** Each half's running sum in two shifted adds: by one sample, then by two. */
inline void scanHalves (Eight& t, float a, float a2)
{
    Eight shifted {};
    for (size_t j = 0; j < 8; ++j)
        shifted[j] = j % 4 >= 1 ? t[j - 1] : 0.0f;
    for (size_t j = 0; j < 8; ++j)
        t[j] += a * shifted[j];
    for (size_t j = 0; j < 8; ++j)
        shifted[j] = j % 4 >= 2 ? t[j - 2] : 0.0f;
    for (size_t j = 0; j < 8; ++j)
        t[j] += a2 * shifted[j];
}

/** Eight weighted squares w x^2 from input, each half's running sum of them under the keep
    powers k (k and k^2 from the row). */
inline Eight scannedSquares (const float* input, float weight, const Eight& k)
{
    Eight t {};
    for (size_t j = 0; j < 8; ++j)
        t[j] = weight * input[j] * input[j];
    scanHalves (t, k[0], k[1]);
    return t;
}

/** The follower's step from env towards the level x. */
inline float attackOrRelease (float env, float x, float attack, float release)
{
    const float d = env - x;
    return env < x ? attack * d + x : release * d + x;
}
/** The mean square's steps one sample at a time over samples i to n - 1, their levels into
    output; returns the mean after them. */
inline float meanSquareSteps (const float* input, float* output, int i, int n, float mean, float weight, float gain)
{
    for (; i < n; ++i)
    {
        mean = weight * input[i] * input[i] + (1.0f - weight) * mean;
        output[i] = gain * std::sqrt (mean);
    }
    return mean;
}

/** The follower's steps one sample at a time over levels i to n - 1, then both states kept
    with the tails under 1e-8 taken as silence. */
inline void followStepsAndKeep (RmsDetector& detector, float& envelope, float* levels, int i, int n, float mean,
                                float env, float attack, float release)
{
    for (; i < n; ++i)
        levels[i] = env = attackOrRelease (env, levels[i], attack, release);

    detector.mean = (mean > -1.0e-8f && mean < 1.0e-8f) ? 0.0f : mean;
    envelope = std::abs (env) <= 1.0e-8f ? 0.0f : env;
}
} // namespace FollowerLaneSteps
