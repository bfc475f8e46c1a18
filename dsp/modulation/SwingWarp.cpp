#include "dsp/modulation/SwingWarp.h"

#include <cmath>
#include <cstdint>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

void SwingWarp::setNewControl (float control) noexcept
{
    lastControl = control;
    const float e = shapeTables->tables[11].processSample (std::isfinite (control) ? control : 0.0f);
    factor = e == 0.5f ? 1.0f : minFactor + (maxFactor - minFactor) * e;

    if (factor != builtFactor)
    {
        builtFactor = factor;
        rebuildTable();
    }
}

void SwingWarp::rebuildTable() noexcept
{
    const float c = factor;
    const int pairsPerCycle = stepsPerCycle / 2;

    for (int i = 0; i < tableSize; ++i)
    {
        const float u = static_cast<float> (i) / static_cast<float> (tableSize - 1) * static_cast<float> (pairsPerCycle);
        const float pair = std::floor (u);
        const float w = 2.0f * (u - pair); // position within the pair, in steps (0..2)
        const float g = w < c ? w / c : 1.0f + (w - c) / (2.0f - c);
        table[static_cast<size_t> (i)] = (g + 2.0f * pair) / static_cast<float> (stepsPerCycle);
    }

    table[static_cast<size_t> (tableSize)] = table[0];
}

void SwingWarp::process (const juce::dsp::AudioBlock<float>& block, int numSamples) const noexcept
{
    const int n = juce::jmin (numSamples, static_cast<int> (block.getNumSamples()));

    if (n < 1 || block.getNumChannels() == 0)
        return;

    if (isIdentity())
        return;

    auto* phases = block.getChannelPointer (0);
    int i = 0;

   #if defined (__SSE2__)
    // Four phases at a time with warp's own steps; only the table reads go one by one.
    const __m128 zero = _mm_setzero_ps(), one = _mm_set1_ps (1.0f), scale = _mm_set1_ps (indexScale);
    const __m128i lastIndex = _mm_set1_epi32 (tableSize - 2);

    for (; i + 4 <= n; i += 4)
    {
        const __m128 phase = _mm_loadu_ps (phases + i);
        const __m128 position = _mm_mul_ps (_mm_and_ps (_mm_cmpgt_ps (phase, zero), _mm_min_ps (phase, one)), scale);
        const __m128i truncated = _mm_cvttps_epi32 (position);
        const __m128i beyond = _mm_cmpgt_epi32 (truncated, lastIndex);
        const __m128i index = _mm_or_si128 (_mm_and_si128 (beyond, lastIndex), _mm_andnot_si128 (beyond, truncated));
        const __m128 fraction = _mm_sub_ps (position, _mm_cvtepi32_ps (index));

        alignas (16) std::int32_t at[4];
        _mm_store_si128 (reinterpret_cast<__m128i*> (at), index);
        const __m128 a = _mm_setr_ps (table[(size_t) at[0]], table[(size_t) at[1]], table[(size_t) at[2]], table[(size_t) at[3]]);
        const __m128 b = _mm_setr_ps (table[(size_t) at[0] + 1], table[(size_t) at[1] + 1], table[(size_t) at[2] + 1],
                                      table[(size_t) at[3] + 1]);
        _mm_storeu_ps (phases + i, _mm_add_ps (a, _mm_mul_ps (_mm_sub_ps (b, a), fraction)));
    }
   #endif

    for (; i < n; ++i)
        phases[i] = warp (phases[i]);
}
