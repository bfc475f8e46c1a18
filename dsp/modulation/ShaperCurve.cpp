#include "dsp/modulation/ShaperCurve.h"

#include "base/VectorClones.h"
#include "dsp/common/PhaseRamp.h"
#include "dsp/common/TensionCurve.h"
#include "dsp/modulation/ShaperSegmentCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <juce_core/juce_core.h>
#include <limits>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
// The tension curve works on positions scaled to 0..1000.
constexpr float curveScale = ShaperSegmentCache::scale;

/** Where the run of positions from sample i ends: at the first one that falls below the one
    before it (below `previous` for sample i), lies outside lo..hi or is no number; n when
    none does. */
int runEnd (const float* samples, int i, int n, float previous, float lo, float hi) noexcept
{
    int end = i;

   #if defined (__SSE2__)
    // Four positions tested at a time; the first lane that fails ends the run. Past the first
    // four, a position that rises from the one before it is at or above lo as they are.
    const __m128 low = _mm_set1_ps (lo), high = _mm_set1_ps (hi);
    const auto rising = [high] (__m128 x, __m128 before) noexcept
    {
        return _mm_and_ps (_mm_cmpge_ps (x, before), _mm_cmple_ps (x, high));
    };
    const auto failedAt = [] (int start, int mask) noexcept
    {
        int k = 0;
        while ((mask & (1 << k)) != 0)
            ++k;
        return start + k;
    };

    if (end + 4 <= n)
    {
        // The first position follows `previous`, not the sample before it, which may already
        // hold a curve value.
        const __m128 x = _mm_loadu_ps (samples + end);
        const __m128 before = _mm_move_ss (_mm_shuffle_ps (x, x, _MM_SHUFFLE (2, 1, 0, 0)), _mm_set_ss (previous));
        if (const int mask = _mm_movemask_ps (_mm_and_ps (rising (x, before), _mm_cmpge_ps (x, low))); mask != 0xf)
            return failedAt (end, mask);

        for (end += 4; end + 4 <= n; end += 4)
            if (const int mask = _mm_movemask_ps (rising (_mm_loadu_ps (samples + end), _mm_loadu_ps (samples + end - 1)));
                mask != 0xf)
                return failedAt (end, mask);

        // The last four again, overlapping positions that passed already (they pass again).
        if (end < n)
        {
            const int last = n - 4;
            const int mask = _mm_movemask_ps (rising (_mm_loadu_ps (samples + last), _mm_loadu_ps (samples + last - 1)));
            return mask != 0xf ? failedAt (last, mask) : n;
        }
    }
   #endif

    for (float last = end > i ? samples[end - 1] : previous; end < n; ++end)
    {
        const float next = samples[end];
        if (! (next >= last && next >= lo && next <= hi))
            break;
        last = next;
    }

    return end;
}

/** Whether runEnd would give n: the same test without its early exits, eight positions a step
    (one register with AVX2, two in the baseline). Most blocks are one run. */
KW_VECTOR_CLONES bool runReachesEnd (const float* samples, int n, float previous, float lo, float hi) noexcept
{
    // As in runEnd, a position that rises from one within lo..hi is at or above lo too.
    if (! (samples[0] >= lo))
        return false;

    int k = 1;
   #if defined (__GNUC__)
    using Lanes = float __attribute__ ((vector_size (32)));
    using Masks = int __attribute__ ((vector_size (32)));
    constexpr int width = 8;

    if (n >= width)
    {
        const Lanes top = Lanes {} + hi;
        Masks failed {};
        const auto test = [&] (const Lanes& x, const Lanes& before) noexcept
        {
            failed |= ~((x >= before) & (x <= top));
        };
        const auto testAt = [&] (int from) noexcept
        {
            Lanes x, before;
            std::memcpy (&x, samples + from, sizeof (x));
            std::memcpy (&before, samples + from - 1, sizeof (before));
            test (x, before);
        };

        // The first eight follow `previous`, then the positions before them.
        Lanes first;
        std::memcpy (&first, samples, sizeof (first));
        test (first, __builtin_shufflevector (first, Lanes {} + previous, 8, 0, 1, 2, 3, 4, 5, 6));

        for (k = width; k + width <= n; k += width)
            testAt (k);

        // The last eight again, overlapping positions that passed already.
        if (k < n)
            testAt (n - width);

        int any = 0;
        for (int j = 0; j < width; ++j)
            any |= failed[j];
        return any == 0;
    }
   #endif

    if (! (samples[0] >= previous && samples[0] <= hi))
        return false;

    for (; k < n; ++k)
        if (! (samples[k] >= samples[k - 1] && samples[k] <= hi))
            return false;
    return true;
}
} // namespace

ShaperSegment shaperSegmentAt (const ShaperUnitData::PointList& points, float x) noexcept
{
    float from, to;
    return shaperSegmentAt (points, x, from, to);
}

ShaperSegment shaperSegmentAt (const ShaperUnitData::PointList& points, float x, float& from, float& to) noexcept
{
    // The segment starts at the last point at or before x (the list is sorted by x).
    const auto* next = std::upper_bound (points.begin(), points.end(), x,
                                         [] (float phase, const CurvePoint& p) { return phase < p.x; });
    const auto& first = points[0];
    constexpr float infinity = std::numeric_limits<float>::infinity();
    ShaperSegment segment;
    to = next == points.end() ? infinity : next->x;

    if (next == points.begin())
    {
        // Before the first point the curve stays at its level, where the last segment ended.
        segment = { 0.0f, first.level, first.x, first.level, 0.0f };
        from = -infinity;
    }
    else
    {
        const auto& start = *(next - 1);
        const bool last = next == points.end();
        segment.startX = start.x;
        segment.startLevel = start.level;
        segment.endX = last ? 1.0f : next->x;
        segment.endLevel = last ? first.level : next->level;
        from = start.x;

        // Curvature beyond +-1 would divide by zero in the tension curve.
        segment.tension = signedSmoothstep (juce::jlimit (-1.0f, 1.0f, start.curvature));
    }

    return segment;
}

void renderShaperCurve (const ShaperUnitData::PointList& points, float* samples, int numSamples) noexcept
{
    ShaperSegmentCache segments;
    renderShaperCurve (points, segments, samples, numSamples);
}

void renderShaperCurve (const ShaperUnitData::PointList& points, ShaperSegmentCache& segments, float* samples,
                        int numSamples, bool positionsRise) noexcept
{
    if (points.size() < 2)
        return;

    segments.moveTo (points, samples[0]);
    const auto& segment = segments.segment();
    const auto& curve = segments.curve();
    float previous = 0.0f;

    // Positions that rise from 0 or more stay in the segment of the first (below 1, so not
    // past its end) when the first is at or past its start and the last, the highest, not
    // past its end: the block goes through in one pass. runReachesEnd would find no more.
    if (positionsRise && samples[0] >= segment.startX && samples[numSamples - 1] <= segment.endX)
    {
        curve.render (samples, samples, numSamples, curveScale);
        return;
    }

    for (int i = 0; i < numSamples;)
    {
        const float x = samples[i];

        // Past the segment's end, or wrapped round to the start of the cycle: find the new one.
        if (x > segment.endX || previous > x)
            segments.moveTo (points, x);

        // The run of rising phases that stay within the segment goes through in one pass.
        const int end = i == 0 && ! positionsRise && runReachesEnd (samples, numSamples, previous, segment.startX, segment.endX)
                            ? numSamples
                            : runEnd (samples, i, numSamples, previous, segment.startX, segment.endX);

        if (end > i)
        {
            previous = samples[end - 1];
            curve.render (samples + i, samples + i, end - i, curveScale);
            i = end;
            continue;
        }

        // A segment found for x ends at or after it; one that would not is stretched to x.
        previous = x;
        const float value = x <= segment.endX
                                ? curve.at (curveScale * x)
                                : tensionCurve (curveScale * x, curveScale * segment.startX, segment.startLevel,
                                                curveScale * x, segment.endLevel, segment.tension);
        samples[i++] = juce::jlimit (0.0f, 1.0f, value);
    }
}

void renderShaperCurveRun (const ShaperUnitData::PointList& points, ShaperSegmentCache& segments, float start,
                           float increment, float* samples, int numSamples) noexcept
{
    if (numSamples < 1)
        return;

    const auto positionAt = [start, increment] (int k) noexcept { return PhaseRamp::steadyPhaseAt (k, start, increment); };

    // The rising positions' first and last tell whether they stay in one segment, as in
    // renderShaperCurve.
    if (segments.renderRunInOneSegment (points, start, increment, positionAt (1), positionAt (numSamples), samples, numSamples))
        return;

    for (int i = 0; i < numSamples; ++i)
        samples[i] = positionAt (i + 1);

    renderShaperCurve (points, segments, samples, numSamples, true);
}

float signedSmoothstep (float x) noexcept
{
    const float a = std::abs (x);
    const float y = 3.0f * x * x - 2.0f * a * a * a;
    return x < 0.0f ? -y : y;
}

