/*
 * Steps a running mean of squares and an attack/release follower together, the root of the mean
 * times gain being the follower's target.
 */
#include "tests/dsp/modulation/reference/FollowerRmsReference.h"

#include <cmath>

void referenceFollowRms (RmsDetector& detector, float& envelope, const float* input, float* output, int n,
                         float gain, float attackCoefficient, float releaseCoefficient) noexcept
{
    // The two weights sum to one, so a mean that equals a steady input's square stays there.
    const float weight = detector.coefficient, keep = 1.0f - weight;
    float m = detector.mean, env = envelope;

    for (int i = 0; i < n; ++i)
    {
        m = weight * input[i] * input[i] + keep * m;
        const float x = gain * std::sqrt (m);
        const float c = env < x ? attackCoefficient : releaseCoefficient;
        env = c * (env - x) + x;
        output[i] = env;
    }

    detector.mean = (m > -1.0e-8f && m < 1.0e-8f) ? 0.0f : m;
    envelope = std::abs (env) <= 1.0e-8f ? 0.0f : env;
}
