#include "dsp/common/LinearTable.h"

#include <juce_core/juce_core.h>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

void LinearTable::initialise (const std::function<float (float)>& curve, float minInput, float maxInput,
                              size_t numPoints)
{
    jassert (maxInput > minInput && numPoints > 1);
    lowest = minInput;
    highest = maxInput;
    scaler = static_cast<float> (numPoints - 1) / (maxInput - minInput);
    offset = -minInput * scaler;

    points.resize (numPoints + 1);
    for (size_t i = 0; i < numPoints; ++i)
        points[i] = curve (juce::jlimit (minInput, maxInput,
                                         juce::jmap (static_cast<float> (i), 0.0f, static_cast<float> (numPoints - 1),
                                                     minInput, maxInput)));
    points[numPoints] = points[numPoints - 1];
}

float LinearTable::processSample (float x) const noexcept
{
    // min, then max, as the block form's lanes take them.
    const float upper = x < highest ? x : highest;
    const float index = scaler * (upper > lowest ? upper : lowest) + offset;
    const auto i = static_cast<size_t> (static_cast<int> (index));
    const float a = points[i], b = points[i + 1];
    return a + (index - static_cast<float> (static_cast<int> (index))) * (b - a);
}

void LinearTable::process (const float* in, float* out, int numSamples, float gain) const noexcept
{
    const float* table = points.data();
    int i = 0;
   #if defined (__SSE2__)
    // The index arithmetic four lanes at a time; only the table reads go one by one.
    const __m128 lo = _mm_set1_ps (lowest), hi = _mm_set1_ps (highest);
    const __m128 scale = _mm_set1_ps (scaler), shift = _mm_set1_ps (offset), g = _mm_set1_ps (gain);
    for (; i + 4 <= numSamples; i += 4)
    {
        const __m128 x = _mm_max_ps (_mm_min_ps (_mm_loadu_ps (in + i), hi), lo);
        const __m128 index = _mm_add_ps (_mm_mul_ps (scale, x), shift);
        const __m128i whole = _mm_cvttps_epi32 (index);
        const __m128 fraction = _mm_sub_ps (index, _mm_cvtepi32_ps (whole));
        const int first = _mm_cvtsi128_si32 (whole);

        // A slow input keeps all four lanes between the same two points: read them once.
        if (_mm_movemask_epi8 (_mm_cmpeq_epi32 (whole, _mm_set1_epi32 (first))) == 0xffff)
        {
            const __m128 a = _mm_set1_ps (table[first]);
            const __m128 b = _mm_set1_ps (table[first + 1]);
            _mm_storeu_ps (out + i, _mm_mul_ps (_mm_add_ps (a, _mm_mul_ps (fraction, _mm_sub_ps (b, a))), g));
            continue;
        }

        alignas (16) int at[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (at), whole);
        // Each lane's two neighbouring points in one 8-byte load, then sorted into a and b.
        const auto pair = [table] (__m128 into, int k, bool high) noexcept
        {
            const auto* p = reinterpret_cast<const __m64*> (table + k);
            return high ? _mm_loadh_pi (into, p) : _mm_loadl_pi (into, p);
        };
        const __m128 low = pair (pair (_mm_setzero_ps(), at[0], false), at[1], true);   // a0 b0 a1 b1
        const __m128 high = pair (pair (_mm_setzero_ps(), at[2], false), at[3], true);  // a2 b2 a3 b3
        const __m128 a = _mm_shuffle_ps (low, high, _MM_SHUFFLE (2, 0, 2, 0));
        const __m128 b = _mm_shuffle_ps (low, high, _MM_SHUFFLE (3, 1, 3, 1));
        _mm_storeu_ps (out + i, _mm_mul_ps (_mm_add_ps (a, _mm_mul_ps (fraction, _mm_sub_ps (b, a))), g));
    }
   #endif
    for (; i < numSamples; ++i)
        out[i] = processSample (in[i]) * gain;
}
