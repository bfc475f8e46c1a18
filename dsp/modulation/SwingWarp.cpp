#include "dsp/modulation/SwingWarp.h"

#include "base/FloatBits.h"

#include <cmath>
#include <cstdint>
#include <cstring>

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

    // Within a segment warp rises with the fraction; across the point between two, the
    // segment's end must not pass the next one's start. Checked, not assumed, as the
    // sequencers' clock reads a phase's step from this.
    neverFalls = true;
    for (int i = 0; i + 1 < tableSize; ++i)
    {
        const float a = table[static_cast<size_t> (i)], b = table[static_cast<size_t> (i + 1)];
        neverFalls = neverFalls && a <= b && a + (b - a) <= b;
    }
}

float SwingWarp::highestPhaseBelow (float from, float bound) const noexcept
{
    if (isIdentity())
        return juce::jmax (from, std::nextafter (bound, 0.0f));

    const auto below = [this, bound] (float phase) noexcept { return warp (phase) < bound; };

    if (! neverFalls || ! (from >= 0.0f) || ! below (from))
        return from;

    if (below (1.0f))
        return std::numeric_limits<float>::infinity();

    // Phases of 0..1 order as their bits do; lo warps below the bound, hi does not.
    const auto phaseOf = [] (std::uint32_t bits) noexcept
    {
        float phase;
        std::memcpy (&phase, &bits, sizeof (phase));
        return phase;
    };
    std::uint32_t lo = bitsOf (from + 0.0f), hi = bitsOf (1.0f); // + 0 makes -0 the +0 it warps as

    // The phase where the table's segment reaches the bound is a few floats from the answer:
    // a first guess, then steps out from it doubling until the bound lies between.
    int k = 1;
    for (int span = tableSize / 2; span > 0; span /= 2)
        if (k + span < tableSize && table[static_cast<size_t> (k + span - 1)] < bound)
            k += span;

    const float a = table[static_cast<size_t> (k - 1)], b = table[static_cast<size_t> (k)];
    const float guess = (static_cast<float> (k - 1) + (b > a ? (bound - a) / (b - a) : 0.0f)) / indexScale;
    const std::uint32_t g = guess > 0.0f ? bitsOf (guess) : 0;

    if (g > lo && g < hi)
    {
        if (below (phaseOf (g)))
        {
            lo = g;
            for (std::uint32_t d = 1; d < hi - lo; d *= 2)
            {
                if (! below (phaseOf (lo + d)))
                {
                    hi = lo + d;
                    break;
                }
                lo += d;
            }
        }
        else
        {
            hi = g;
            for (std::uint32_t d = 1; d < hi - lo; d *= 2)
            {
                if (below (phaseOf (hi - d)))
                {
                    lo = hi - d;
                    break;
                }
                hi -= d;
            }
        }
    }

    while (hi - lo > 1)
    {
        const std::uint32_t middle = lo + (hi - lo) / 2;
        (below (phaseOf (middle)) ? lo : hi) = middle;
    }

    return phaseOf (lo);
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
