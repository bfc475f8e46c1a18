#pragma once

#include "dsp/modulation/ShaperUnitData.h"
#include "gui/controls/KwGuiBase.h"

#include <memory>
#include <vector>

class ModDataHandler;

/** The curve of one shaper unit: reads, writes, initialises and randomises the points stored
    in the unit's "editorvt" tree, hands them to the unit's engine record, and draws them as
    the engine plays them. It never listens to the tree: it re-reads it only when asked. */
class ShapeDispPanel : public KwGuiBase
{
public:
    /** shaperIndex 0..3 selects the engine record of units 28..31. */
    ShapeDispPanel (int shaperIndex, ModDataHandler* engineData);
    ~ShapeDispPanel() override;

    /** Takes the unit's curve tree and reads it (rebuildFromState). */
    void attachToState (juce::ValueTree curveTree, const juce::String& unitPrefix);

    /** Reads the curve tree, redraws the curve and hands the points to the engine record. A
        tree of fewer than 6 properties is initialised first; an invalid one draws and hands
        over the initial curve, so the engine never gets fewer than two points. */
    void rebuildFromState();

    /** Replaces the tree's properties by the initial triangle, without undo; no rebuild. */
    void initialiseCurve();

    /** A random curve of one of three kinds (scattered points, teeth, steps) drawn from source
        and written into any curve tree, without undo. */
    static void writeRandomCurve (juce::ValueTree curveTree, const juce::String& unitPrefix, juce::Random& source);

    /** initialiseCurve, then rebuildFromState. */
    void resetCurve();

    /** Replaces the tree's properties by a random curve drawn from a freshly seeded source,
        without undo, then rebuilds. */
    void randomiseCurve();

    /** The same, with the draws taken from source. */
    void randomiseCurve (juce::Random& source);

    /** The dice button's click: 0 (left) randomises, 1 (right) resets; others do nothing. */
    void applyDiceClick (int button);

    /** The frame around the curve area, with a centre line while the unit is bipolar. */
    void buildFramePath();

    /** The curve from the point list; kept as it was for fewer than two points or an area of
        10 px width or less. */
    void buildCurvePath();

    /** The curve as the engine plays it, as a line through area (level 1 at the top): the first
        level held before the first point, every segment, the closing one to the right edge at
        the first level included, bent by its smoothstepped curvature with d x samplesPerPixel
        samples over a width d (4 at least, at most the given maximum). Empty for fewer than
        two points. The rack display and the editor canvas both draw with it. */
    static juce::Path buildCentreLine (const std::vector<CurvePoint>& points, juce::Rectangle<float> area,
                                       float samplesPerPixel, int maxSegmentSamples, int maxClosingSamples);

    /** The engine record of shaper index 0..3; nullptr without engine data or for another index. */
    static ShaperUnitData* findRecord (ModDataHandler* engineData, int shaperIndex);

    /** The shortest tail of a curve key, at least two characters, that is not all digits:
        "M_F0_s_x1" gives "x1", "M_F0_s_c123" gives "c123". */
    static juce::String curveShortName (const juce::String& key);

    /** An "editorvt" element with every property of the curve tree under its short name, in
        the tree's order: the curve of unit presets and of editor presets. */
    static std::unique_ptr<juce::XmlElement> createCurveXml (const juce::ValueTree& curveTree);

    /** Replaces the curve tree's properties by a preset's curve, without undo: only attributes
        x/y/c + 1..256 holding finite numbers count, clamped to their ranges, under unitPrefix +
        "s_" + name, for the points 1, 2, ... that have all three. False, and nothing changed,
        when that gives fewer than two points or either tree is invalid. */
    static bool copyPresetCurve (const juce::ValueTree& preset, juce::ValueTree curveTree,
                                 const juce::String& unitPrefix);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void enablementChanged() override;

    /** The points as read, in the engine's order (curvature, level with 1 at the top, x). */
    const std::vector<CurvePoint>& getPoints() const noexcept { return points; }
    juce::ValueTree getCurveTree() const { return curveTree; }
    juce::Rectangle<float> getCurveArea() const noexcept { return area; }
    /** The curve's centre line in component coordinates, before stroking. */
    const juce::Path& getCentreLine() const noexcept { return centreLine; }
    const juce::Path& getCurvePath() const { return curveShape.getPath(); }
    const juce::Path& getFramePath() const { return frame.getPath(); }
    bool isCurveShown() const { return curveShape.isVisible(); }

private:
    const int shaperIndex;
    ModDataHandler* const engineData;

    juce::String prefix;
    juce::ValueTree curveTree;
    std::vector<CurvePoint> points;

    juce::Rectangle<float> area;
    float strokeThickness = 1.0f;
    float samplesPerPixel = 1.0f;
    juce::Random random;

    juce::Path centreLine;
    juce::DrawablePath frame, curveShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShapeDispPanel)
};
