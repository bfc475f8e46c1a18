#pragma once

#include "dsp/common/TensionSegment.h"
#include "dsp/modulation/ShaperCurve.h"

#include <cstdint>

/** The shaper segment a curve played last, with its tension constants, kept from one block to
    the next: a clock moves little in a block, so most blocks start in the segment the one
    before ended in and need no look-up. */
class ShaperSegmentCache
{
public:
    /** The number of the curve played (ShaperUnitData::getWorkingSequence); a new one drops
        the kept segment. */
    void follow (std::uint32_t curve) noexcept
    {
        if (curve != curveNumber)
        {
            curveNumber = curve;
            forget();
        }
    }

    /** Makes segment() shaperSegmentAt (points, x), looked up only when x lies outside the
        positions that play the kept one. */
    void moveTo (const ShaperUnitData::PointList& points, float x) noexcept
    {
        if (! (x >= from && x < to))
            lookUp (points, x);
    }

    const ShaperSegment& segment() const noexcept { return kept; }

    /** renderShaperCurveRun's one pass: when the positions of its steady run, from the first
        to the last given (the run's first and n-th), play one segment, renders them and
        returns true; otherwise writes nothing and returns false. Inline, as the engine
        tries it every piece before it calls out for the rest. */
    bool renderRunInOneSegment (const ShaperUnitData::PointList& points, float start, float increment, float first,
                                float last, float* samples, int numSamples) noexcept
    {
        // Rising positions stay in the first's segment when the first is at or past its start
        // and the last, the highest, not past its end.
        if (points.size() < 2)
            return false;

        moveTo (points, first);
        if (! (first >= kept.startX && last <= kept.endX))
            return false;

        bend.renderRun (start, increment, samples, numSamples, scale);
        return true;
    }

    /** The kept segment scaled by `scale` along x, as the curve renders it. */
    const TensionSegment& curve() const noexcept { return bend; }

    /** The scale the curve renders positions with. */
    static constexpr float scale = 1000.0f;

private:
    void forget() noexcept { from = 1.0f, to = 0.0f; }
    void lookUp (const ShaperUnitData::PointList& points, float x) noexcept;

    float from = 1.0f, to = 0.0f;   // the kept segment plays for from <= x < to: none yet
    std::uint32_t curveNumber = 0;
    ShaperSegment kept;
    TensionSegment bend { 0.0f, 0.0f, scale, 0.0f, 0.0f };
};
