#pragma once

#include "base/FixedList.h"
#include "base/LoadSerials.h"
#include "base/ModulatedParam.h"
#include "base/TripleBuffer.h"

#include <juce_data_structures/juce_data_structures.h>
#include <vector>

/** One point of a shaper curve: the curvature of the segment that starts here (-1..1, 0
    straight), the level (0..1) and the position within the cycle (0..1). */
struct CurvePoint
{
    float curvature = 0.0f;
    float level = 0.0f;
    float x = 0.0f;

    bool operator== (const CurvePoint& other) const noexcept
    {
        return curvature == other.curvature && level == other.level && x == other.x;
    }
};

/** Record of one shaper unit (keys "M_F0_".."M_F3_"): its settings and its drawn curve.

    The curve is written on the message thread (curve editor, unit presets, state loads)
    and played on the audio thread. Every writer takes `pointsLock`, cleans the list up
    (sorted by x, values in range) and publishes a complete fixed-capacity copy; the engine
    picks the newest copy up at the start of a block without waiting or allocating. */
class ShaperUnitData
{
public:
    /** Points beyond this are dropped: the engine's copy lives in place, never on the heap. */
    static constexpr int maxPoints = 256;
    using PointList = FixedList<CurvePoint, maxPoints>;

    ShaperUnitData();

    /** Names the curve properties after the unit prefix, as in "M_F1_" + "s_x" + 3. */
    void setPrefix (const juce::String& unitPrefix);

    /** Hands the two default points to the engine: a rise from 0 to 1 over the first half. */
    void resetPoints();

    /** Message thread: every setting back to its starting value and the default curve. */
    void resetSettings();

    /** Hands the curve stored in a unit's "editorvt" tree to the engine, read by readCurve; a
        tree that holds no two points gives the default pair. */
    void loadPoints (const juce::ValueTree& editorTree);

    /** The one reading of a curve tree, shared by the engine's loads, the curve display and
        the unit presets, so what is drawn is what plays. Point k (from 1) is unitPrefix +
        "s_x"/"s_y"/"s_c" + k, for k up to the property count / 3 but at most maxPoints. A
        value that is missing or no finite number reads its default: curvature 0, level 0 for
        point 1 and 1 after it, x 0 for point 1 and 0.5 after it. Points come back as the
        engine keeps them: clamped to their ranges and sorted by x. Empty when the tree holds
        fewer than 6 properties (no two points). */
    static std::vector<CurvePoint> readCurve (const juce::ValueTree& curveTree, const juce::String& unitPrefix);

    /** Hands a new curve to the engine. The caller's list is exchanged: afterwards it holds
        the list handed over before, for the caller to release. */
    void setPoints (std::vector<CurvePoint>& points);

    /** Message thread: the list last handed over, as the engine will play it. */
    std::vector<CurvePoint> getPendingPoints() const;

    /** Audio thread: takes over the newest curve handed over, if any; true when it changed. */
    bool updateWorkingPoints() noexcept { return handover.update(); }

    using Sequence = TripleBuffer<PointList>::Sequence;

    /** The number under which a state load hands its curve over with the rest of the state
        (installPoints); curves handed over later are newer. Any thread but the audio thread. */
    Sequence reserveCurveSequence();

    /** Audio thread: takes the curve of a state load. */
    void installPoints (const PointList& points, Sequence sequence) noexcept { handover.install (points, sequence); }

    /** Message thread: the curve of a record that decoded a state load, as the curve display
        shows it; the engine takes it with the load (installPoints). */
    void adoptCurveFrom (const ShaperUnitData& other);

    /** A curve as the engine keeps it: at most maxPoints of the list. */
    static PointList toPointList (const std::vector<CurvePoint>& points) noexcept;

    /** Audio thread: takes every setting of another record (a state load decoded elsewhere);
        the curve and the display value stay. */
    void copySettingsFrom (const ShaperUnitData& other) noexcept;

    /** While a state load is on its way to the trees, a new curve changes what the curve
        display shows but is not handed over: the load brings its own (see LoadSerials). */
    void followLoads (const LoadSerials* serials) noexcept { loadSerials = serials; }

    /** Audio thread: the curve the engine plays, as taken by the last updateWorkingPoints(). */
    const PointList& getWorkingPoints() const noexcept { return handover.read(); }

    /** Audio thread: the number of the curve getWorkingPoints() gives; another curve taken,
        by updateWorkingPoints() or installPoints(), has another number. */
    Sequence getWorkingSequence() const noexcept { return handover.readSequence(); }

    static std::vector<CurvePoint> defaultPoints();

    /** Replaces a curve tree's properties by the default points, as readCurve reads them
        (x, level, curvature of each point in turn), without undo. */
    static void writeDefaultCurve (juce::ValueTree curveTree, const juce::String& unitPrefix);

    RelaxedAtomic<int> lane { 0 };             // "0"
    RelaxedAtomic<bool> power { true };        // "a"
    RelaxedAtomic<bool> bipolar { false };     // "c"
    RelaxedAtomic<bool> tempoSync { false };   // "h"
    RelaxedAtomic<int> clockType { 0 };        // "i"
    ModulatedParam syncedRate { 7.0f };        // "j"
    ModulatedParam freeRate { 0.5f };          // "k"
    ModulatedParam smoothing { 0.0f };         // "f"
    ModulatedParam outputLevel { 1.0f };       // "g"

    /** Play position of the block's last sample (0..1), published by the engine. */
    RelaxedAtomic<float> displayOutput { 0.0f };

private:
    /** Sorts by x (keeping the order of equal positions) and clamps every value to its range. */
    static void sanitise (std::vector<CurvePoint>& points);
    void publishLocked (std::vector<CurvePoint> points);

    juce::String prefix;
    const LoadSerials* loadSerials = nullptr;
    std::vector<CurvePoint> pendingPoints;
    TripleBuffer<PointList> handover;
    juce::CriticalSection pointsLock;

    JUCE_DECLARE_NON_COPYABLE (ShaperUnitData)
};
