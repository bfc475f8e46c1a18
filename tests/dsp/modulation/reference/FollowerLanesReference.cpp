#include "tests/dsp/modulation/reference/FollowerLanesReference.h"

#include <array>
#include <cmath>

namespace
{
using Eight = std::array<float, 8>;

// a to a^8 rounded from doubles, and what a^8 leaves over its float.
Eight powersOf (float a, float& rest)
{
    Eight powers {};
    double power = 1.0;
    for (size_t k = 0; k < 8; ++k)
        powers[k] = static_cast<float> (power *= a);
    rest = static_cast<float> (power - static_cast<double> (powers[7]));
    return powers;
}

// Each half's running sum in two shifted adds: by one sample, then by two.
void scanHalves (Eight& t, float a, float a2)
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

float attackOrRelease (float env, float x, float attack, float release)
{
    const float d = env - x;
    return env < x ? attack * d + x : release * d + x;
}
} // namespace

void referenceFollowRmsInLanes (RmsDetector& detector, float& envelope, const float* input, float* output, int n,
                                float gain, float attack, float release) noexcept
{
    const float weight = detector.coefficient, keep = 1.0f - weight;
    float keepRest = 0.0f, releaseRest = 0.0f;
    const Eight k = powersOf (keep, keepRest), r = powersOf (release, releaseRest);
    float mean = detector.mean;
    int i = 0;

    for (; i + 8 <= n; i += 8)
    {
        Eight t {};
        for (size_t j = 0; j < 8; ++j)
            t[j] = weight * input[i + (int) j] * input[i + (int) j];
        scanHalves (t, k[0], k[1]);
        const float middle = mean * k[3] + t[3];
        for (size_t j = 0; j < 8; ++j)
            output[i + (int) j] = gain * std::sqrt (t[j] + (j < 4 ? mean : middle) * k[j % 4]);
        mean = mean * k[7] + (mean * keepRest + (t[7] + t[3] * k[3]));
    }

    for (int s = i; s < n; ++s)
    {
        mean = weight * input[s] * input[s] + keep * mean;
        output[s] = gain * std::sqrt (mean);
    }

    float env = envelope;
    i = 0;

    for (; i + 8 <= n; i += 8)
    {
        float* x = output + i;
        Eight g {}, onto {}, y {};
        for (size_t j = 0; j < 8; ++j)
            g[j] = r[0] * (x[j == 0 ? 0 : j - 1] - x[j]);
        scanHalves (g, r[0], r[1]);
        for (size_t j = 0; j < 8; ++j)
            onto[j] = g[j] + g[3] * (j < 4 ? 0.0f : r[j - 4]) + x[j];
        const float gap = env - x[0];
        bool rises = false;
        for (size_t j = 0; j < 8; ++j)
        {
            y[j] = gap * r[j] + onto[j];
            rises = rises || (j == 0 ? env : y[j - 1]) < x[j];
        }

        if (! rises)
        {
            for (size_t j = 0; j < 7; ++j)
                x[j] = y[j];
            x[7] = env = gap * r[7] + (gap * releaseRest + onto[7]);
            continue;
        }

        for (size_t j = 0; j < 8; ++j)
            x[j] = env = attackOrRelease (env, x[j], attack, release);
    }

    for (; i < n; ++i)
        output[i] = env = attackOrRelease (env, output[i], attack, release);

    detector.mean = (mean > -1.0e-8f && mean < 1.0e-8f) ? 0.0f : mean;
    envelope = std::abs (env) <= 1.0e-8f ? 0.0f : env;
}
