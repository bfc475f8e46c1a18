#pragma once

#include "dsp/modulation/ShaperUnitData.h"

class ShaperSegmentCache;

/** One segment of a shaper curve, in cycle positions. */
struct ShaperSegment
{
    float startX = 0.0f, startLevel = 0.0f;
    float endX = 1.0f, endLevel = 0.0f;
    float tension = 0.0f;
};

/** The segment that plays at cycle position x: from the last point at or before x to the
    next (the last point's runs to 1 and ends at the first point's level); before the first
    point the curve stays at the first point's level. The list is sorted and not empty. */
ShaperSegment shaperSegmentAt (const ShaperUnitData::PointList& points, float x) noexcept;

/** shaperSegmentAt, with the positions that play the same segment: from <= x < to (from is
    -inf before the first point, to +inf from the last). */
ShaperSegment shaperSegmentAt (const ShaperUnitData::PointList& points, float x, float& from, float& to) noexcept;

/** Replaces cycle positions (0..1) by the curve's values (0..1), in place. A list of fewer
    than two points leaves the block as it is. Each run of rising positions within one
    segment goes through the segment in one vectorised pass. */
void renderShaperCurve (const ShaperUnitData::PointList& points, float* samples, int numSamples) noexcept;

/** renderShaperCurve, starting from the segment the cache kept and leaving it the one the
    block ended in; the same values. positionsRise promises that the positions never fall
    (PhaseRamp::risesWithoutWrap): whether they stay in one segment is then told by the first
    and the last alone. */
void renderShaperCurve (const ShaperUnitData::PointList& points, ShaperSegmentCache& segments, float* samples,
                        int numSamples, bool positionsRise = false) noexcept;

/** renderShaperCurve over the positions of a steady run that rises without a wrap
    (PhaseRamp::steadyRun with risesWithoutWrap): the k-th (k from 1) is
    PhaseRamp::steadyPhaseAt (k, start, increment). A run within one segment goes through
    without the positions written; the same values as written and rendered. */
void renderShaperCurveRun (const ShaperUnitData::PointList& points, ShaperSegmentCache& segments, float start,
                           float increment, float* samples, int numSamples) noexcept;

/** sign(x) (3x^2 - 2|x|^3): 0 at 0, +-1 at +-1; bends a curvature into a segment's tension. */
float signedSmoothstep (float x) noexcept;
