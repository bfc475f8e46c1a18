/*
 * Plays a block of positions through a shaper curve in place, keeping the segment and its prepared
 * curve from sample to sample and looking them up again only when the position passes the
 * segment's end or moves back.
 */
#include "tests/dsp/modulation/reference/ShaperCurveReference.h"

#include "dsp/common/TensionCurve.h"
#include "dsp/common/TensionSegment.h"

#include <juce_core/juce_core.h>

void referenceRenderShaperCurve (const ShaperUnitData::PointList& points, float* samples, int numSamples) noexcept
{
    constexpr float curveScale = 1000.0f;

    if (points.size() < 2)
        return;

    const auto curveOf = [] (const ShaperSegment& s)
    {
        return TensionSegment (curveScale * s.startX, s.startLevel, curveScale * s.endX, s.endLevel, s.tension);
    };

    // The first sample is read before the loop, so a block needs at least one.
    auto segment = shaperSegmentAt (points, samples[0]);
    auto curve = curveOf (segment);
    float previous = 0.0f;

    for (int i = 0; i < numSamples; ++i)
    {
        const float x = samples[i];

        // Moving back needs its own test: after 0.98, an x of 0.02 is below endX, yet may lie
        // before the segment's start.
        if (x > segment.endX || previous > x)
        {
            segment = shaperSegmentAt (points, x);
            curve = curveOf (segment);
        }

        previous = x;

        // x can lie past endX even after the look-up; the segment is then stretched to end at x,
        // so its curve is taken at its own end.
        const float value = x <= segment.endX
                                ? curve.at (curveScale * x)
                                : tensionCurve (curveScale * x, curveScale * segment.startX, segment.startLevel,
                                                curveScale * x, segment.endLevel, segment.tension);
        samples[i] = juce::jlimit (0.0f, 1.0f, value);
    }
}
