/*
 * Runs the recursion s = a * s + (1 - a) * x over a block in place, four samples a step with SSE2,
 * while the plain loop takes the rest.
 */
#include "tests/dsp/modulation/reference/SmootherFourLaneReference.h"

#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

void referenceFourLaneSmoothBlock (float a, float& state, float* data, int n) noexcept
{
    const float oneMinusA = 1.0f - a;
    float s = state;
    int i = 0;

   #if defined (__SSE2__)
    const float a2 = a * a;
    const __m128 gain = _mm_set1_ps (oneMinusA), pole = _mm_set1_ps (a), pole2 = _mm_set1_ps (a2);
    const __m128 powers = _mm_setr_ps (a, a2, a2 * a, a2 * a2), pole4 = _mm_set1_ps (a2 * a2);
    __m128 last = _mm_set1_ps (s);

    for (; i + 4 <= n; i += 4)
    {
        const __m128 t = _mm_mul_ps (gain, _mm_loadu_ps (data + i));
        // The shift moves each lane up by one and brings in a zero. Gained inputs g0 to g3 become
        // g0, g1 + a g0, g2 + a g1 and g3 + a g2.
        const __m128 t1 = _mm_add_ps (t, _mm_mul_ps (pole, _mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (t), 4))));
        // Two lanes up with a squared completes the sums: the last lane becomes g3 + a g2 + a^2 g1
        // + a^3 g0.
        const __m128 t2 = _mm_add_ps (t1, _mm_mul_ps (pole2, _mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (t1), 8))));
        _mm_storeu_ps (data + i, _mm_add_ps (t2, _mm_mul_ps (last, powers)));
        // The last lane of t2 plus the old state times a^4 is the fourth output, spread over all
        // lanes as the next state.
        last = _mm_add_ps (_mm_mul_ps (last, pole4), _mm_shuffle_ps (t2, t2, _MM_SHUFFLE (3, 3, 3, 3)));
    }

    s = _mm_cvtss_f32 (last);
   #endif

    for (; i < n; ++i)
    {
        s = a * s + oneMinusA * data[i];
        data[i] = s;
    }

    // A tiny or non-finite state restarts from 0 in the next block; the samples already written
    // stay as they are.
    state = std::abs (s) <= 1.0e-8f || ! std::isfinite (s) ? 0.0f : s;
}
