/*
 * Turns input into an RMS envelope in two passes over output, first the levels, then the follower,
 * with single steps for the remainder. Mean and envelope live in locals until the last call stores
 * them. Only groups that never rise are kept from the scan.
 */
#include "tests/dsp/modulation/reference/FollowerLanesReference.h"

#include "tests/dsp/modulation/reference/FollowerLaneSteps.h"

#include <cmath>

using namespace FollowerLaneSteps;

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
        const Eight t = scannedSquares (input + i, weight, k);
        // k[3] is the fourth power, so this is the full mean after four samples; lane 5 then adds
        // middle * k[1], two steps on from it.
        const float middle = mean * k[3] + t[3];
        for (size_t j = 0; j < 8; ++j)
            output[i + (int) j] = gain * std::sqrt (t[j] + (j < 4 ? mean : middle) * k[j % 4]);
        // t[7] sums only its own half, so the low half joins through t[3] * k[3].
        mean = mean * k[7] + (mean * keepRest + (t[7] + t[3] * k[3]));
    }

    mean = meanSquareSteps (input, output, i, n, mean, weight, gain);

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
            // y is wrong after a first rise, but by then the flag is set and the scan is dropped.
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

    followStepsAndKeep (detector, envelope, output, i, n, mean, env, attack, release);
}
