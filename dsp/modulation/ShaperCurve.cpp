#include "dsp/modulation/ShaperCurve.h"

#include "dsp/common/TensionCurve.h"
#include "dsp/common/TensionSegment.h"

#include <algorithm>
#include <cmath>
#include <juce_core/juce_core.h>

namespace
{
// The tension curve works on positions scaled to 0..1000.
constexpr float curveScale = 1000.0f;
} // namespace

ShaperSegment shaperSegmentAt (const ShaperUnitData::PointList& points, float x) noexcept
{
    // The segment starts at the last point at or before x (the list is sorted by x).
    const auto* next = std::upper_bound (points.begin(), points.end(), x,
                                         [] (float phase, const CurvePoint& p) { return phase < p.x; });
    const auto& first = points[0];
    ShaperSegment segment;

    if (next == points.begin())
    {
        // Before the first point the curve stays at its level, where the last segment ended.
        segment = { 0.0f, first.level, first.x, first.level, 0.0f };
    }
    else
    {
        const auto& start = *(next - 1);
        const bool last = next == points.end();
        segment.startX = start.x;
        segment.startLevel = start.level;
        segment.endX = last ? 1.0f : next->x;
        segment.endLevel = last ? first.level : next->level;

        // Curvature beyond +-1 would divide by zero in the tension curve.
        segment.tension = signedSmoothstep (juce::jlimit (-1.0f, 1.0f, start.curvature));
    }

    return segment;
}

void renderShaperCurve (const ShaperUnitData::PointList& points, float* samples, int numSamples) noexcept
{
    if (points.size() < 2)
        return;

    const auto curveOf = [] (const ShaperSegment& s)
    {
        return TensionSegment (curveScale * s.startX, s.startLevel, curveScale * s.endX, s.endLevel, s.tension);
    };

    auto segment = shaperSegmentAt (points, samples[0]);
    auto curve = curveOf (segment);
    float previous = 0.0f;

    for (int i = 0; i < numSamples;)
    {
        const float x = samples[i];

        // Past the segment's end, or wrapped round to the start of the cycle: find the new one.
        if (x > segment.endX || previous > x)
        {
            segment = shaperSegmentAt (points, x);
            curve = curveOf (segment);
        }

        // The run of rising phases that stay within the segment goes through in one pass.
        int end = i;
        for (float last = previous; end < numSamples; ++end)
        {
            const float next = samples[end];
            if (! (next >= last && next >= segment.startX && next <= segment.endX))
                break;
            last = next;
        }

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

float signedSmoothstep (float x) noexcept
{
    const float a = std::abs (x);
    const float y = 3.0f * x * x - 2.0f * a * a * a;
    return x < 0.0f ? -y : y;
}

