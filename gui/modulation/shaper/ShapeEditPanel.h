#pragma once

#include "dsp/modulation/ShaperUnitData.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/modulation/shaper/ShaperPathPoint.h"

#include <memory>

class ModDataHandler;

/** The shaper editor's canvas: every curve point and every segment's handle is a draggable
    component; points are added and deleted with the mouse, the curve is drawn live, and 100 ms
    after the last change the whole curve is written back to the unit's "editorvt" tree and
    handed to the engine record. A change of the tree made elsewhere (a unit preset, the rack's
    reset) is read in again, so the next edit does not write the older curve back over it. */
class ShapeEditPanel : public KwGuiBase,
                       public juce::MultiTimer,
                       private juce::ValueTree::Listener
{
public:
    /** shaperIndex 0..3 selects the engine record of units 28..31. */
    ShapeEditPanel (int shaperIndex, ModDataHandler* engineData);
    ~ShapeEditPanel() override;

    static constexpr int redrawTimerId = 0;
    static constexpr int reloadTimerId = 1;
    static constexpr int writeTimerId = 2;
    static constexpr int writeDelayMilliseconds = 100;

    /** Takes the unit's curve tree, rebuilds from it and lays out again. */
    void attachToState (juce::ValueTree curveTree, const juce::String& unitPrefix);

    /** Rebuilds the point and handle components from the curve tree (no layout); a tree of
        fewer than 6 properties is initialised first. */
    void rebuildFromState();
    /** Writes the initial triangle into the curve tree, without undo. */
    void initialiseCurve();
    /** Clears the components, initialises, rebuilds and lays out again. */
    void resetCurve();
    /** Clears the components, writes a random curve into the tree, rebuilds and lays out again. */
    void randomiseCurve();
    void randomiseCurve (juce::Random& source);

    /** Replaces the curve by an editor preset's or a unit preset's curve (the tree itself is the
        curve); only point values count. False, and nothing changed, when it holds no two points. */
    bool applyPresetCurve (const juce::ValueTree& presetCurve);

    /** The editor preset: an "editorvt" element with the curve under its short names and
        "presetname". An edit still waiting for its write-back is written first. */
    std::unique_ptr<juce::XmlElement> createPresetXml (const juce::String& presetName);

    /** Writes the curve to the tree (no undo) and hands it to the engine record. */
    void writeCurveToState();
    /** Runs a write-back that is still waiting, now. */
    void flushPendingWrite();

    /** 0: double clicks add and delete points; 1: right clicks do. */
    void setAddDelMode (int mode) noexcept { addDelMode = mode; }
    int getAddDelMode() const noexcept { return addDelMode; }

    /** Adds a point at a canvas position and makes it the drag target; ignored left of point 0
        and when the curve already holds as many points as the engine plays. */
    void addPoint (juce::Point<int> position, const juce::MouseEvent* press = nullptr);
    /** Deletes point i and its handle; never point 0, never below two points. */
    void deletePoint (int index);

    /** A marker's press: sets its limits, makes it the drag target and starts dragging it. */
    void beginDrag (ShaperPathPoint& target, const juce::MouseEvent& pressOnCanvas);

    int getNumPoints() const noexcept { return pointList.size(); }
    ShaperPathPoint* getPoint (int i) const noexcept { return pointList[i]; }
    ShaperPathPoint* getHandle (int i) const noexcept { return handleList[i]; }
    /** The points as they will be written: (curvature, level, x) in list order. */
    std::vector<CurvePoint> getCurvePoints() const;
    juce::Rectangle<float> getCurveArea() const noexcept { return area; }
    int getMargin() const noexcept { return margin; }
    /** The curve's centre line in canvas coordinates, before stroking. */
    const juce::Path& getCentreLine() const noexcept { return centreLine; }
    const juce::Path& getCurvePath() const { return curveShape.getPath(); }
    juce::ValueTree getCurveTree() const { return curveTree; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;

private:
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override;

    void clearComponents();
    void renumber();
    void placePoint (ShaperPathPoint& point) const;
    void placeHandles();
    void buildGrid();
    void buildCurvePath();
    void setDragLimits (ShaperPathPoint& target) const;
    void updateFromPosition (ShaperPathPoint& target) const;
    juce::Point<int> centreOf (const ShaperPathPoint& c) const { return c.getBounds().getCentre(); }

    const int shaperIndex;
    ModDataHandler* const engineData;
    juce::String prefix;
    juce::ValueTree curveTree;
    int addDelMode = 0;

    juce::Rectangle<float> area;
    int margin = 2;
    float samplesPerPixel = 1.0f;
    float strokeThickness = 1.0f;

    juce::OwnedArray<ShaperPathPoint> pointList, handleList;
    ShaperPathPoint* dragTarget = nullptr;
    bool targetJustSet = false;
    juce::ComponentDragger dragger;
    juce::Random random;

    juce::Path centreLine;
    juce::DrawablePath fineGrid, minorGrid, majorGrid, curveShape, overlay;
    juce::CriticalSection writeLock;
    bool writingCurve = false; // the tree changes seen now are the canvas's own

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShapeEditPanel)
};
