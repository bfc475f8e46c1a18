/*
 * Smooths a block in place with a one-pole recursion, taking four samples a step and working out
 * their input parts apart from the incoming state.
 */
#include "tests/dsp/modulation/reference/SmootherReference.h"

#include <cmath>

void referenceSmoothBlock (float a, float& state, float* data, int n) noexcept
{
    const float oneMinusA = 1.0f - a;
    float s = state;
    const float a2 = a * a, a3 = a2 * a, a4 = a2 * a2;
    int i = 0;

    for (; i + 4 <= n; i += 4)
    {
        // t0 to t3 take in all four inputs before the writes below replace them.
        const float t0 = oneMinusA * data[i];
        const float t1 = oneMinusA * data[i + 1] + a * t0;
        const float t2 = oneMinusA * data[i + 2] + a * t1;
        const float t3 = oneMinusA * data[i + 3] + a * t2;
        data[i] = a * s + t0;
        data[i + 1] = a2 * s + t1;
        data[i + 2] = a3 * s + t2;
        // s changes only after the three outputs above, which need the state from before the step.
        s = a4 * s + t3;
        data[i + 3] = s;
    }

    for (; i < n; ++i)
    {
        s = a * s + oneMinusA * data[i];
        data[i] = s;
    }

    state = std::abs (s) <= 1.0e-8f || ! std::isfinite (s) ? 0.0f : s;
}
