/*
 * Follows the rectified, scaled input one sample at a time, each output being the state the next
 * sample starts from.
 */
#include "tests/dsp/modulation/reference/FollowerReference.h"

#include <cmath>

float referenceFollow (const float* input, float* output, int n, float envelope, float gain,
                       float attackCoefficient, float releaseCoefficient) noexcept
{
    float env = envelope;

    for (int i = 0; i < n; ++i)
    {
        const float x = std::abs (gain != 1.0f ? input[i] * gain : input[i]);
        const float c = env < x ? attackCoefficient : releaseCoefficient;
        // c is the share of the old distance kept: c = 0.9, env = 0 and x = 1 give 0.1.
        env = c * (env - x) + x;
        output[i] = env;
    }

    return std::abs (env) <= 1.0e-8f ? 0.0f : env;
}
