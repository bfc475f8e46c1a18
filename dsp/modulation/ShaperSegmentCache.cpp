/*
 * Looks up the segment under a position and rebuilds the scaled tension curve from it, keeping
 * both in step.
 */
#include "dsp/modulation/ShaperSegmentCache.h"

void ShaperSegmentCache::lookUp (const ShaperUnitData::PointList& points, float x) noexcept
{
    kept = shaperSegmentAt (points, x, from, to);
    bend = TensionSegment (scale * kept.startX, kept.startLevel, scale * kept.endX, kept.endLevel, kept.tension);
}
