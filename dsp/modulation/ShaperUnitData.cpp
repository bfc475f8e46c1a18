/*
 * Turns curves from a stored tree, an editor list or the defaults into the form the engine plays.
 * These routes meet in publishLocked, which cuts, cleans and hands over the list, then keeps it as
 * pendingPoints for the message thread. Settings travel apart from the curve, through the field
 * table. pointsLock guards the pending list and the writing side of the handover.
 */
#include "dsp/modulation/ShaperUnitData.h"

#include "base/StateXmlReader.h"
#include "dsp/modulation/ModFields.h"

#include <algorithm>
#include <cmath>

namespace
{
float finiteOrZero (float value) noexcept
{
    // Infinity becomes 0 too, so it ends at the low end of level and x instead of being clamped to
    // 1.
    return std::isfinite (value) ? value : 0.0f;
}
} // namespace

ShaperUnitData::ShaperUnitData()
{
    setPrefix ("M_F0_");
    resetPoints();
}

void ShaperUnitData::setPrefix (const juce::String& unitPrefix)
{
    prefix = unitPrefix;
}

std::vector<CurvePoint> ShaperUnitData::defaultPoints()
{
    return { { 0.0f, 0.0f, 0.0f }, { 0.0f, 1.0f, 0.5f } };
}

void ShaperUnitData::resetPoints()
{
    const juce::ScopedLock lock (pointsLock);
    publishLocked (defaultPoints());
}

void ShaperUnitData::copySettingsFrom (const ShaperUnitData& other) noexcept
{
    ModFields::copyFields (ModFields::shaper::table, *this, other);
}

void ShaperUnitData::resetSettings()
{
    // The temporary record supplies the starting values; the copy leaves the curve alone, hence
    // the separate reset.
    copySettingsFrom (ShaperUnitData());
    resetPoints();
}

void ShaperUnitData::loadPoints (const juce::ValueTree& editorTree)
{
    auto points = readCurve (editorTree, prefix);

    // readCurve gives either no points or at least two, so this catches the empty result.
    if (points.size() < 2)
    {
        resetPoints();
        return;
    }

    const juce::ScopedLock lock (pointsLock);
    publishLocked (std::move (points));
}

std::vector<CurvePoint> ShaperUnitData::readCurve (const juce::ValueTree& curveTree, const juce::String& unitPrefix)
{
    std::vector<CurvePoint> points;
    const int numProperties = curveTree.isValid() ? curveTree.getNumProperties() : 0;

    if (numProperties < 6)
        return points;

    // A hostile tree cannot make this loop long: only what the engine can play is read.
    const int numPoints = juce::jmin (numProperties / 3, maxPoints);
    points.reserve (static_cast<size_t> (numPoints));

    const auto read = [&curveTree] (const juce::String& key, double fallback)
    {
        return static_cast<float> (StateXmlReader::numberFromVar (curveTree.getProperty (key)).value_or (fallback));
    };

    // Eight properties give 8 / 3 = 2 points; the two left over are not counted.
    for (int k = 1; k <= numPoints; ++k)
    {
        const auto number = juce::String (k);
        const bool first = k == 1;
        points.push_back ({ read (unitPrefix + "s_c" + number, 0.0),
                            read (unitPrefix + "s_y" + number, first ? 0.0 : 1.0),
                            read (unitPrefix + "s_x" + number, first ? 0.0 : 0.5) });
    }

    sanitise (points);
    return points;
}

void ShaperUnitData::setPoints (std::vector<CurvePoint>& points)
{
    // Copied before the lock is taken, which keeps this allocation out of the locked stretch.
    auto incoming = points;
    const juce::ScopedLock lock (pointsLock);
    points = pendingPoints;
    publishLocked (std::move (incoming));
}

std::vector<CurvePoint> ShaperUnitData::getPendingPoints() const
{
    const juce::ScopedLock lock (pointsLock);
    return pendingPoints;
}

void ShaperUnitData::sanitise (std::vector<CurvePoint>& points)
{
    for (auto& p : points)
    {
        // A curvature of magnitude above 1 would divide by zero in the engine's tension curve.
        p.curvature = juce::jlimit (-1.0f, 1.0f, finiteOrZero (p.curvature));
        p.level = juce::jlimit (0.0f, 1.0f, finiteOrZero (p.level));
        // A NaN position would break the strict ordering that the sort below requires.
        p.x = juce::jlimit (0.0f, 1.0f, finiteOrZero (p.x));
    }

    // The engine walks segments in ascending x; points at one position keep their order,
    // which is what draws a vertical edge.
    std::stable_sort (points.begin(), points.end(),
                      [] (const CurvePoint& a, const CurvePoint& b) { return a.x < b.x; });
}

ShaperUnitData::Sequence ShaperUnitData::reserveCurveSequence()
{
    const juce::ScopedLock lock (pointsLock);
    return handover.reserveSequence();
}

void ShaperUnitData::adoptCurveFrom (const ShaperUnitData& other)
{
    // The other record's lock is released before this one's is taken, so two records adopting from
    // each other cannot deadlock.
    auto points = other.getPendingPoints();
    const juce::ScopedLock lock (pointsLock);
    pendingPoints = std::move (points);
}

ShaperUnitData::PointList ShaperUnitData::toPointList (const std::vector<CurvePoint>& points) noexcept
{
    PointList list;
    for (const auto& p : points)
        if (! list.add (p))
            break;

    return list;
}

// The caller holds pointsLock. The cut comes before the sort, so it goes by list order: of 300
// points the last 44 are dropped, whatever their x.
void ShaperUnitData::publishLocked (std::vector<CurvePoint> points)
{
    if (points.size() > static_cast<size_t> (maxPoints))
        points.resize (static_cast<size_t> (maxPoints));

    sanitise (points);

    if (loadSerials == nullptr || ! loadSerials->isMessageThreadBehind())
        handover.publish (toPointList (points));

    // Moved last because the handover reads the list first; it is kept even when the handover was
    // skipped.
    pendingPoints = std::move (points);
}
