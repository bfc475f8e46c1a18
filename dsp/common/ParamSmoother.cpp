#include "dsp/common/ParamSmoother.h"

#include <cmath>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

void ParamSmoother::setTime (float seconds) noexcept
{
    const float samples = seconds * sampleRate;
    a = samples > 0.0f ? std::exp (-juce::MathConstants<float>::twoPi / samples) : 0.0f;
    oneMinusA = 1.0f - a;
}

void ParamSmoother::processBlock (const juce::dsp::AudioBlock<float>& block, int numSamples) noexcept
{
    const int n = juce::jmin (numSamples, static_cast<int> (block.getNumSamples()));

    if (n < 1 || block.getNumChannels() == 0)
        return;

    auto* data = block.getChannelPointer (0);
    float s = state;
    int i = 0;

   #if defined (__SSE2__)
    // Four samples a step, as a scan in the lanes: with t = (1 - a) x, two shifted adds give
    // T[j] = t[j] + a t[j - 1] + a^2 t[j - 2] + a^3 t[j - 3], and y[j] = T[j] + a^(j + 1) s,
    // so the recursion takes one step per four samples, on the last lane.
    const float a2 = a * a;
    const __m128 gain = _mm_set1_ps (oneMinusA), pole = _mm_set1_ps (a), pole2 = _mm_set1_ps (a2);
    const __m128 powers = _mm_setr_ps (a, a2, a2 * a, a2 * a2), pole4 = _mm_set1_ps (a2 * a2);
    __m128 last = _mm_set1_ps (s);

    for (; i + 4 <= n; i += 4)
    {
        const __m128 t = _mm_mul_ps (gain, _mm_loadu_ps (data + i));
        const __m128 t1 = _mm_add_ps (t, _mm_mul_ps (pole, _mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (t), 4))));
        const __m128 t2 = _mm_add_ps (t1, _mm_mul_ps (pole2, _mm_castsi128_ps (_mm_slli_si128 (_mm_castps_si128 (t1), 8))));
        _mm_storeu_ps (data + i, _mm_add_ps (t2, _mm_mul_ps (last, powers)));

        // The state moves on from the last lane's scan alone: one multiply and one add a step.
        last = _mm_add_ps (_mm_mul_ps (last, pole4), _mm_shuffle_ps (t2, t2, _MM_SHUFFLE (3, 3, 3, 3)));
    }

    s = _mm_cvtss_f32 (last);
   #endif

    for (; i < n; ++i)
    {
        s = a * s + oneMinusA * data[i];
        data[i] = s;
    }

    // A value without a number (NaN or infinite input) would stay in the state for good.
    state = std::abs (s) <= 1.0e-8f || ! std::isfinite (s) ? 0.0f : s;
}
