/*
 * Drives the editable shaper curve canvas with handmade mouse events and follows an edit from the
 * markers to the tree and on to the engine. A CanvasRig sends the events to a point, a handle or
 * the canvas itself, then reads back marker centres, values and tree properties. A drag changes
 * the markers at once, but the tree and the engine's pending points follow when the write timer
 * fires, so a test calls flush() before it looks there. Curves go into the tree before attach(),
 * and the expected pixels belong to the 600 x 300 canvas unless a test sets another size.
 */
#include "core/FxPrefixTable.h"
#include "gui/modulation/shaper/ShapeEditPanel.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"
#include "tests/gui/modulation/shaper/CurveCycleCheck.h"
#include "tests/support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;

const auto leftButton = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
const auto rightButton = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);

/** A mouse event on a component, in its own coordinates, as the framework delivers it. */
juce::MouseEvent eventOn (juce::Component& target, juce::Point<float> position, juce::ModifierKeys mods,
                          int numberOfClicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    // The press position equals the current one and the dragged flag is false, so a handler asking
    // for the distance from the drag's start would get zero; movement shows in the position alone.
    // The target is both the event's component and its originator, which makes the position
    // relative to it.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position, mods, 1.0f, 0.0f, 0.0f,
                             0.0f, 0.0f, &target, &target, now, position, now, numberOfClicks, false);
}

/** Shaper unit 28 (or another shaper) in a playing rack, and a 600 x 300 canvas of its curve:
    margin 9, curve area (9, 9, 582, 282). */
struct CanvasRig : ModRackRig
{
    // The prefix is M_F0_ for unit 28 and M_F1_ for unit 29, while the canvas takes the index
    // among the shapers, unit - 28. Rack, key and canvas all derive from the one argument, so they
    // cannot name different units.
    explicit CanvasRig (int unit = 28)
        : prefix (FxPrefixTable().modPrefix (unit)), canvas (unit - 28, &modData)
    {
        setRack ({ unit });
        setKey (*this, prefix + "k0", 1.0f);
        canvas.setSize (600, 300);
    }

    // Points are given as { curvature, level, x }, and point i is stored under number i + 1. Once
    // the canvas is attached, follow this with rebuildFromState(), as the preset test does.
    void write (const std::vector<CurvePoint>& points)
    {
        curve.removeAllProperties (nullptr);
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto n = juce::String (i + 1);
            curve.setProperty (prefix + "s_x" + n, points[i].x, nullptr);
            curve.setProperty (prefix + "s_y" + n, points[i].level, nullptr);
            curve.setProperty (prefix + "s_c" + n, points[i].curvature, nullptr);
        }
    }

    /** Attaches, then lets the write-back that every layout schedules happen at once. */
    void attach()
    {
        canvas.attachToState (curve, prefix);
        flush();
    }

    // Calls the timer's callback directly instead of waiting for it. With no write pending it does
    // nothing, so an extra call is harmless.
    void flush()
    {
        if (canvas.isTimerRunning (ShapeEditPanel::writeTimerId))
            canvas.timerCallback (ShapeEditPanel::writeTimerId);
    }

    // Marker bounds are in canvas coordinates, so a centre compares directly with the curve area:
    // x 0 to 1 is 9 to 591, and level 0 to 1 is 291 up to 9.
    juce::Point<int> pointCentre (int i) const { return canvas.getPoint (i)->getBounds().getCentre(); }
    juce::Point<int> handleCentre (int i) const { return canvas.getHandle (i)->getBounds().getCentre(); }

    /** Presses a marker at its centre, drags it to a canvas position in `steps` events, releases. */
    void drag (ShaperPathPoint& marker, juce::Point<int> to, int steps = 1)
    {
        const auto start = marker.getBounds().getCentre().toFloat();
        // The marker moves during the drag, so its position is read again for each event. With an
        // offset taken once at the start, later events would be wrong by the distance already
        // moved.
        const auto local = [&marker] (juce::Point<float> p) { return p - marker.getPosition().toFloat(); };

        marker.mouseDown (eventOn (marker, local (start), leftButton));
        for (int s = 1; s <= steps; ++s)
        {
            // Evenly spaced, with the last event on the target: 80 px in 4 steps gives 20, 40, 60
            // and 80.
            const auto p = start + (to.toFloat() - start) * (static_cast<float> (s) / static_cast<float> (steps));
            marker.mouseDrag (eventOn (marker, local (p), leftButton));
        }
        marker.mouseUp (eventOn (marker, local (to.toFloat()), leftButton));
    }

    juce::StringArray keys() const
    {
        juce::StringArray names;
        for (int i = 0; i < curve.getNumProperties(); ++i)
            names.add (curve.getPropertyName (i).toString());
        return names;
    }

    const juce::String prefix;
    // Declared before the canvas, so the canvas attached to it is destroyed first.
    juce::ValueTree curve { "editorvt" };
    ShapeEditPanel canvas;
};

// Point 1 falls at 9 + 0.4 * 582 = 241.8 and 9 + (1 - 0.8) * 282 = 65.4, which puts its centre at
// (242, 65). Changing these values changes the expected pixels of the drag tests.
const std::vector<CurvePoint> threePoints { { 0.0f, 0.2f, 0.0f }, { 0.0f, 0.8f, 0.4f }, { 0.0f, 0.5f, 0.7f } };
} // namespace

TEST (ShapeEditPanel, AFreshUnitOpensWithTwoPointsAndTheirHandlesMidSegment)
{
    CanvasRig rig;
    rig.attach();

    // Stops the test on failure, because the lines below use points 0 and 1 through their
    // pointers.
    ASSERT_EQ (rig.canvas.getNumPoints(), 2);
    EXPECT_EQ (rig.canvas.getCurvePoints(), ShaperUnitData::defaultPoints());
    EXPECT_EQ (rig.pointCentre (0), juce::Point<int> (9, 291));  // x 0 at the bottom
    EXPECT_EQ (rig.pointCentre (1), juce::Point<int> (300, 9));  // x 0.5 at the top
    EXPECT_EQ (rig.canvas.getPoint (0)->getWidth(), 18);

    // The rising segment's handle halfway across and up; the closing one's halfway to x 1.
    EXPECT_NEAR (rig.handleCentre (0).x, 9 + 582 / 4, 1);
    // The closing segment runs from x 0.5 to x 1, so its middle is 0.75. The pixel of tolerance
    // covers rounding to whole pixels.
    EXPECT_NEAR (rig.handleCentre (1).x, 9 + 582 * 3 / 4, 1);
    for (int i : { 0, 1 })
        EXPECT_NEAR (rig.handleCentre (i).y, 150, 1) << i;

    // The tree keeps the initial curve as written (drawing it rewrites nothing); the engine has it.
    EXPECT_EQ (rig.keys(), juce::StringArray ({ "M_F0_s_x1", "M_F0_s_y1", "M_F0_s_c1", "M_F0_s_x2", "M_F0_s_y2",
                                                "M_F0_s_c2" }));
    EXPECT_EQ (rig.modData.shaperUnits[0].getPendingPoints(), ShaperUnitData::defaultPoints());
}

TEST (ShapeEditPanel, OpeningOnAStoredCurveAndLayingItOutRewritesNothingOfIt)
{
    // Values as a saved state holds them, which no float holds exactly: a write-back of the
    // drawn curve would round them and reorder the keys, changing the saved state.
    CanvasRig rig;
    rig.curve.removeAllProperties (nullptr);
    const double stored[][3] { { 0.0, 0.238049217639491, 0.8612134520197288 }, { 0.37231135338079185, 0.7249420267762617, 0.1864871898898855 } };
    for (int i = 0; i < 2; ++i)
    {
        const auto n = juce::String (i + 1);
        rig.curve.setProperty (rig.prefix + "s_x" + n, stored[i][0], nullptr);
        rig.curve.setProperty (rig.prefix + "s_y" + n, stored[i][1], nullptr);
        rig.curve.setProperty (rig.prefix + "s_c" + n, stored[i][2], nullptr);
    }
    // A deep copy is needed: a plain copy of a ValueTree refers to the same data, and the
    // comparison below could then never fail.
    const auto before = rig.curve.createCopy();

    rig.attach();
    // Another size puts the markers on other pixels, where the values round differently, so a
    // write taken from the markers would show. The flush runs a write the layout may have
    // scheduled.
    rig.canvas.setSize (500, 250);
    rig.flush();

    EXPECT_TRUE (rig.curve.isEquivalentTo (before));
    EXPECT_EQ (rig.modData.shaperUnits[0].getPendingPoints(), ShaperUnitData::readCurve (before, rig.prefix));
}

TEST (ShapeEditPanel, TheMarginIsThreePointOnePercentOfTheHeightAtLeastTwo)
{
    // 3.1 % of 300 is 9.3, giving 9; of 40 it is 1.24, where the minimum of 2 takes over.
    const std::pair<int, int> rows[] { { 300, 9 }, { 1000, 31 }, { 2000, 62 }, { 40, 2 } };

    for (const auto& [height, margin] : rows)
    {
        CanvasRig rig;
        rig.canvas.setSize (800, height);
        EXPECT_EQ (rig.canvas.getMargin(), margin) << height;
        EXPECT_EQ (rig.canvas.getCurveArea().toNearestInt(), juce::Rectangle<int> (margin, margin, 800 - 2 * margin, height - 2 * margin))
            << height;
    }
}

// The limits apply to marker centres, in pixels. With neighbours at 9 and 416, point 1 may go from
// 10 to 415, so points cannot meet or swap places by dragging. Point 0 keeps its x, since the
// curve starts there.
TEST (ShapeEditPanel, DraggedPointsStayInsideTheirLimits)
{
    struct Row
    {
        const char* what;
        int point;
        juce::Point<int> offset;
        juce::Point<int> expectedCentre; // -1: the centre the point started at
    };

    // Centres before the drag: (9, 235), (242, 65), (416, 150); the area's right edge is 591.
    const Row rows[] {
        { "point 0 moves only up and down", 0, { 80, -40 }, { 9, 195 } },
        { "point 1 stops 1 px short of point 2", 1, { 500, 0 }, { 415, 65 } },
        { "point 1 stops 1 px short of point 0", 1, { -500, 0 }, { 10, 65 } },
        { "the last point stops 1 px short of the right edge", 2, { 1000, 0 }, { 590, 150 } },
        { "no point leaves the area at the bottom", 2, { 0, 1000 }, { 416, 291 } },
        { "or at the top", 1, { 0, -1000 }, { 242, 9 } },
    };

    for (const auto& row : rows)
    {
        CanvasRig rig;
        rig.write (threePoints);
        rig.attach();

        auto& point = *rig.canvas.getPoint (row.point);
        // With several steps the marker gets further events after it has reached its limit, and
        // has to stay there.
        rig.drag (point, rig.pointCentre (row.point) + row.offset, 4);
        EXPECT_EQ (rig.pointCentre (row.point), row.expectedCentre) << row.what;

        // The values follow the centre.
        const auto c = row.expectedCentre.toFloat();
        // Both values come from the whole-pixel centre, even in the direction that did not change:
        // point 2 dragged straight down ends with x = (416 - 9) / 582 = 0.69931 instead of the
        // stored 0.7.
        EXPECT_NEAR (point.x, (c.x - 9.0f) / 582.0f, 1e-5f) << row.what;
        EXPECT_NEAR (point.level, 1.0f - (c.y - 9.0f) / 282.0f, 1e-5f) << row.what;
    }
}

// The curvature falls evenly from 1 at the height of the segment's own point to -1 at the next
// point's height, that is 1 - 2 * share: a quarter of the way gives 0.5. Beyond either end it
// stays at the limit.
TEST (ShapeEditPanel, HandlesSetTheCurvatureFromTheirHeightAndFlatSegmentsCannotBeBent)
{
    struct Row
    {
        const char* where;
        int handle;  // 0 the rising segment, 1 the falling closing one
        float share; // of the way from its point's height to the next point's
        float curvature;
    };

    const Row rows[] { { "at its point's height", 0, 0.0f, 1.0f },       { "at the next point's height", 0, 1.0f, -1.0f },
                       { "halfway", 0, 0.5f, 0.0f },                     { "beyond the next point", 0, 1.5f, -1.0f },
                       { "closing, at its point's height", 1, 0.0f, 1.0f }, { "closing, a quarter of the way", 1, 0.25f, 0.5f },
                       { "closing, at point 0's height", 1, 1.0f, -1.0f } };

    for (const auto& row : rows)
    {
        CanvasRig rig;
        rig.attach();
        // With two points, the next one is the other one for both segments; the closing segment
        // heads for point 0's level at x 1.
        const auto from = rig.pointCentre (row.handle), to = rig.pointCentre (1 - row.handle);
        auto& handle = *rig.canvas.getHandle (row.handle);
        const int startX = rig.handleCentre (row.handle).x;

        const int y = from.y + juce::roundToInt (static_cast<float> (to.y - from.y) * row.share);
        // The 60 px sideways must have no effect: a handle moves up and down only.
        rig.drag (handle, { startX + 60, y }, 3);

        EXPECT_EQ (rig.handleCentre (row.handle).x, startX) << row.where;
        // One pixel is 1/282 of the height and so 2/282, about 0.007, of curvature, which the
        // tolerance has to allow.
        EXPECT_NEAR (handle.curvature, row.curvature, 0.01f) << row.where;
        // The write has to happen before rebuildFromState() below, which would otherwise read the
        // curve from before the drag.
        rig.flush();
        const auto key = "M_F0_s_c" + juce::String (row.handle + 1);
        EXPECT_NEAR (static_cast<float> (rig.curve[key]), row.curvature, 0.01f) << row.where;

        // Read back, the handle is placed where it was left.
        rig.canvas.rebuildFromState();
        rig.canvas.resized();
        // For share 1.5 on the rising segment, y is 291 - 423 = -132, and the handle is expected
        // at the limit, 9.
        const int expectedY = juce::jlimit (juce::jmin (from.y, to.y), juce::jmax (from.y, to.y), y);
        EXPECT_NEAR (rig.handleCentre (row.handle).y, expectedY, 1) << row.where;
        EXPECT_EQ (rig.handleCentre (row.handle).x, startX) << row.where;
    }

    // Points 1 and 2 at one level: their handle neither moves nor bends.
    CanvasRig rig;
    // At equal heights there is no distance to measure a share against, so the drag must leave
    // both handle and curvature alone.
    rig.write ({ { 0.0f, 0.2f, 0.0f }, { 0.0f, 0.6f, 0.3f }, { 0.0f, 0.6f, 0.6f } });
    rig.attach();
    const auto before = rig.handleCentre (1);
    rig.drag (*rig.canvas.getHandle (1), before + juce::Point<int> (0, 70), 3);
    EXPECT_EQ (rig.handleCentre (1), before);
    EXPECT_EQ (rig.canvas.getHandle (1)->curvature, 0.0f);
}

TEST (ShapeEditPanel, EachGestureModeAddsAndDeletesWithItsOwnClick)
{
    enum class Gesture
    {
        doubleClick,
        rightClick
    };

    struct Row
    {
        int mode;
        Gesture gesture;
        bool acts;
    };

    const Row rows[] { { 0, Gesture::doubleClick, true },
                       { 0, Gesture::rightClick, false },
                       { 1, Gesture::rightClick, true },
                       { 1, Gesture::doubleClick, false } };

    for (const auto& row : rows)
    {
        const auto name = juce::String ("mode ") + juce::String (row.mode)
                          + (row.gesture == Gesture::doubleClick ? " double click" : " right click");
        CanvasRig rig;
        rig.write ({ { 0.7f, 0.2f, 0.0f }, { 0.0f, 0.8f, 0.6f }, { 0.0f, 0.4f, 0.8f } });
        rig.attach();
        rig.canvas.setAddDelMode (row.mode);

        // A double click and a right click arrive through different callbacks, and the position is
        // in the target's own coordinates.
        const auto click = [&row] (juce::Component& target, juce::Point<float> at)
        {
            if (row.gesture == Gesture::doubleClick)
                target.mouseDoubleClick (eventOn (target, at, leftButton, 2));
            else
                target.mouseDown (eventOn (target, at, rightButton));
        };
        // Looks the point up by index for each click, because adding and deleting change which
        // marker an index means.
        const auto clickPoint = [&] (int i)
        {
            auto& point = *rig.canvas.getPoint (i);
            click (point, point.getLocalBounds().getCentre().toFloat());
        };

        // A click between points 0 and 1 adds a point there.
        click (rig.canvas, { 150.0f, 100.0f });
        // The other mode's click must neither add nor delete, so the count stays at 3 after a
        // click on the canvas and one on a point.
        if (! row.acts)
        {
            EXPECT_EQ (rig.canvas.getNumPoints(), 3) << name;
            clickPoint (1);
            EXPECT_EQ (rig.canvas.getNumPoints(), 3) << name;
            continue;
        }

        ASSERT_EQ (rig.canvas.getNumPoints(), 4) << name;
        const auto& added = *rig.canvas.getPoint (1);
        // The click at (150, 100) is 141 px into the area and 91 px below its top, so x is about
        // 0.242 and the level about 0.677.
        EXPECT_NEAR (added.x, 141.0f / 582.0f, 1e-5f) << name;
        EXPECT_NEAR (added.level, 1.0f - 91.0f / 282.0f, 1e-5f) << name;
        EXPECT_EQ (rig.pointCentre (1), juce::Point<int> (150, 100)) << name;
        EXPECT_FLOAT_EQ (rig.canvas.getHandle (0)->curvature, 0.7f) << name << ": the segment into it keeps its bend";
        EXPECT_EQ (rig.canvas.getHandle (1)->curvature, 0.0f) << name << ": its own segment starts straight";

        // Nothing is added left of point 0, nor by a click on a handle.
        click (rig.canvas, { 5.0f, 100.0f });
        // A handle lies over the canvas, so this checks that a click on it is not taken for one on
        // the empty curve area.
        auto& handle = *rig.canvas.getHandle (1);
        click (handle, handle.getLocalBounds().getCentre().toFloat());
        EXPECT_EQ (rig.canvas.getNumPoints(), 4) << name;

        // The same click on a point deletes it, down to two points, never point 0.
        clickPoint (0);
        EXPECT_EQ (rig.canvas.getNumPoints(), 4) << name;
        // Two clicks on index 1 delete first the added point, then the one at 0.6, which has moved
        // down to that index. The point at 0.8 is left and must now carry index 1, as must its
        // handle.
        clickPoint (1);
        clickPoint (1);
        ASSERT_EQ (rig.canvas.getNumPoints(), 2) << name;
        EXPECT_EQ (rig.canvas.getPoint (1)->index, 1) << name;
        EXPECT_EQ (rig.canvas.getHandle (1)->index, 1) << name;
        EXPECT_FLOAT_EQ (rig.canvas.getPoint (1)->x, 0.8f) << name;
        clickPoint (1);
        EXPECT_EQ (rig.canvas.getNumPoints(), 2) << name;

        rig.flush();
        // Two points of three properties: the keys of the deleted points are gone from the tree
        // too.
        EXPECT_EQ (rig.curve.getNumProperties(), 6) << name;
    }
}

TEST (ShapeEditPanel, ACurveOfAsManyPointsAsTheEnginePlaysTakesNoFurtherPoint)
{
    CanvasRig rig;
    std::vector<CurvePoint> full;
    // The x values stay below 0.5, so the click at 500 px, x (500 - 9) / 582 = 0.84, lies in the
    // free stretch after the last point.
    for (int i = 0; i < ShaperUnitData::maxPoints; ++i)
        full.push_back ({ 0.0f, 0.5f, 0.5f * static_cast<float> (i) / ShaperUnitData::maxPoints });
    rig.write (full);
    rig.attach();

    rig.canvas.mouseDoubleClick (eventOn (rig.canvas, { 500.0f, 100.0f }, leftButton, 2));
    EXPECT_EQ (rig.canvas.getNumPoints(), ShaperUnitData::maxPoints);

    // With one point fewer, the same click brings the count back to the maximum. This shows that
    // the refusal above was due to the count and not to the place.
    rig.canvas.deletePoint (1);
    rig.canvas.mouseDoubleClick (eventOn (rig.canvas, { 500.0f, 100.0f }, leftButton, 2));
    EXPECT_EQ (rig.canvas.getNumPoints(), ShaperUnitData::maxPoints);
}

TEST (ShapeEditPanel, ABurstOfDragEventsWritesTheTreeOnceAHundredMillisecondsAfterTheLast)
{
    CanvasRig rig;
    rig.write (threePoints);
    rig.attach();

    struct WriteCounter : juce::ValueTree::Listener
    {
        void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override
        {
            // Removing a property triggers this callback as well, so the key must still be present
            // to count. A write of the whole curve sets x1 once, which makes this a count of
            // writes.
            if (key.toString() == "M_F0_s_x1" && tree.hasProperty (key))
                ++writes;
        }
        int writes = 0;
    } counter;
    // Added after attach(), so a write made while attaching is not counted.
    rig.curve.addListener (&counter);

    // No messages are delivered during the burst, so the framework's timer thread cannot fire
    // the write early; its callback is then called as the timer would.
    auto& point = *rig.canvas.getPoint (1);
    const auto start = rig.pointCentre (1).toFloat();
    point.mouseDown (eventOn (point, start - point.getPosition().toFloat(), leftButton));
    for (int i = 1; i <= 20; ++i)
    {
        const auto to = start + juce::Point<float> (static_cast<float> (i), static_cast<float> (-i));
        point.mouseDrag (eventOn (point, to - point.getPosition().toFloat(), leftButton));
        ASSERT_TRUE (rig.canvas.isTimerRunning (ShapeEditPanel::writeTimerId)) << "drag " << i;
        EXPECT_EQ (rig.canvas.getTimerInterval (ShapeEditPanel::writeTimerId), 100) << "drag " << i;
    }
    // The release is reported back at the start position. The x checked below is still that of the
    // last drag event, so letting go must not move the point.
    point.mouseUp (eventOn (point, start - point.getPosition().toFloat(), leftButton));

    EXPECT_EQ (counter.writes, 0);
    ASSERT_TRUE (rig.canvas.isTimerRunning (ShapeEditPanel::writeTimerId));
    rig.canvas.timerCallback (ShapeEditPanel::writeTimerId);

    EXPECT_EQ (counter.writes, 1);
    // The write timer fires once per burst: its callback has to stop it, or the tree would be
    // rewritten every 100 ms.
    EXPECT_FALSE (rig.canvas.isTimerRunning (ShapeEditPanel::writeTimerId));
    // Point 1 is stored under number 2. It started at 242 and moved 20 px, so x is (262 - 9) /
    // 582, about 0.4347.
    EXPECT_NEAR (static_cast<float> (rig.curve["M_F0_s_x2"]), (start.x + 20.0f - 9.0f) / 582.0f, 1e-5f);
    EXPECT_EQ (rig.modData.shaperUnits[0].getPendingPoints(), rig.canvas.getCurvePoints());

    // The panel's own write does not read the curve back in as someone else's.
    EXPECT_FALSE (rig.canvas.isTimerRunning (ShapeEditPanel::reloadTimerId));
    // The counter is destroyed before the rig, so it must be off the tree by then.
    rig.curve.removeListener (&counter);
}

TEST (ShapeEditPanel, PresetCurvesLoadIntoTheUnitsKeysAndSaveUnderShortNames)
{
    // Three points into unit 29, among attributes that are no point values.
    CanvasRig rig (29);
    rig.attach();

    juce::ValueTree preset ("editorvt");
    preset.setProperty ("presetname", "Ramp", nullptr);
    for (int n = 1; n <= 3; ++n)
    {
        preset.setProperty ("x" + juce::String (n), (n - 1) * 0.3, nullptr);
        preset.setProperty ("y" + juce::String (n), n * 0.25, nullptr);
        preset.setProperty ("c" + juce::String (n), -0.5, nullptr);
    }
    // Near misses of the point names: a number 0, a leading zero, trailing letters, the unit's own
    // key form. None of them may turn into a key of the unit, as the list below shows.
    for (auto* junk : { "x0", "y257", "x01", "c3x", "zz", "s_x1" })
        preset.setProperty (junk, 0.1, nullptr);
    // An x without a usable number, and without a y4 and c4 beside it, must not make a fourth
    // point.
    preset.setProperty ("x4", "not a number", nullptr);

    ASSERT_TRUE (rig.canvas.applyPresetCurve (preset));
    EXPECT_EQ (rig.canvas.getNumPoints(), 3);
    EXPECT_EQ (rig.pointCentre (2), juce::Point<int> (juce::roundToInt (9.0f + 582.0f * 0.6f),
                                                      juce::roundToInt (9.0f + 282.0f * 0.25f)));
    auto keys = rig.keys();
    // Sorted because this check is about which keys exist, not their order. The initial curve's
    // keys must not add to the nine.
    keys.sort (false);
    EXPECT_EQ (keys, juce::StringArray ({ "M_F1_s_c1", "M_F1_s_c2", "M_F1_s_c3", "M_F1_s_x1", "M_F1_s_x2",
                                          "M_F1_s_x3", "M_F1_s_y1", "M_F1_s_y2", "M_F1_s_y3" }));

    // A preset of fewer than two points, or none at all, changes nothing.
    juce::ValueTree onePoint ("editorvt");
    onePoint.setProperty ("x1", 0.0, nullptr).setProperty ("y1", 0.3, nullptr).setProperty ("c1", 0.0, nullptr);
    // Both refusals return false and must leave the three points already loaded.
    EXPECT_FALSE (rig.canvas.applyPresetCurve (onePoint));
    EXPECT_FALSE (rig.canvas.applyPresetCurve ({}));
    EXPECT_EQ (rig.canvas.getNumPoints(), 3);

    // Twelve points saved and loaded again keep their two-digit names and values.
    std::vector<CurvePoint> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back ({ i % 3 == 0 ? 0.4f : -0.2f, (i % 4) / 4.0f, i / 12.0f });
    rig.write (twelve);
    // write() changes the tree behind the canvas, so the canvas has to read it again before the
    // preset is made.
    rig.canvas.rebuildFromState();
    const auto xml = rig.canvas.createPresetXml ("Twelve");
    EXPECT_TRUE (xml->hasTagName ("editorvt"));
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Twelve");
    for (auto* name : { "x10", "y11", "c12" })
        EXPECT_TRUE (xml->hasAttribute (name)) << name;

    CanvasRig other (29);
    other.attach();
    ASSERT_TRUE (other.canvas.applyPresetCurve (juce::ValueTree::fromXml (*xml)));
    // Compared without a tolerance: the text in the XML has to carry enough digits for values such
    // as 1/12 to come back as the same float.
    EXPECT_EQ (other.canvas.getCurvePoints(), twelve);
}

TEST (ShapeEditPanel, TheDrawnCurveIsWhatTheEnginePlaysAfterTheWriteBack)
{
    CanvasRig rig;
    rig.write ({ { 0.5f, 0.0f, 0.0f }, { -0.7f, 1.0f, 0.4f }, { 0.3f, 0.6f, 0.7f } });
    rig.attach();

    // An edit reaches the engine with the write-back.
    rig.drag (*rig.canvas.getHandle (1), rig.handleCentre (1) + juce::Point<int> (0, 20));
    rig.drag (*rig.canvas.getPoint (2), rig.pointCentre (2) + juce::Point<int> (-40, 30));
    rig.flush();
    // The flush comes before this, so the engine starts with the edited points and not with those
    // from before the drags.
    startClean (rig);

    const auto trace = tracePhases (rig, 28, { 28 }, 4800);
    EXPECT_GT (CurveCycleCheck::compareWithTrace (rig.canvas.getCentreLine(), rig.canvas.getCurveArea(),
                                                  rig.canvas.getCurvePoints(), trace, "edited curve"),
               4000);
}

TEST (ShapeEditPanel, PaintsGridCurveAndMarkersInTheirColoursMarkersOnTop)
{
    CanvasRig rig;
    // Keeps the curve at y 150, clear of the grid samples at y 79 and 26 below. The curve itself
    // is sampled at x 84, away from point 0 at 9 and the handle at about 227, whose colours would
    // otherwise cover it.
    rig.write ({ { 0.0f, 0.5f, 0.0f }, { 0.0f, 0.5f, 0.75f } }); // flat at half height
    rig.attach();
    const auto image = rig.canvas.createComponentSnapshot (rig.canvas.getLocalBounds());
    const auto at = [&image] (juce::Point<int> p) { return image.getPixelAt (p.x, p.y); };

    EXPECT_EQ (at ({ 2, 2 }), juce::Colour (0xff222222));
    EXPECT_EQ (at ({ 9 + 582 / 8 + 3, 150 }), juce::Colour (0xff93d6f5)) << "the curve";
    EXPECT_EQ (at (rig.pointCentre (1)), juce::Colour (0xffc0c0c0)) << "a point over the curve";
    EXPECT_EQ (at (rig.handleCentre (0)), juce::Colour (0xff7ecef4)) << "a handle over the curve";

    // A fine grid line is the faintest; none of the three is the background.
    const auto major = at ({ 9 + 582 / 2 + 20, 9 + 282 / 4 });
    // A quarter of the area's height for the stronger line, a sixteenth for the fine one, both at
    // x 320, where no marker lies.
    const auto minor = at ({ 9 + 582 / 2 + 20, 9 + 282 / 16 });
    EXPECT_NE (major, juce::Colour (0xff222222));
    EXPECT_NE (minor, juce::Colour (0xff222222));
    EXPECT_GT (major.getBrightness(), minor.getBrightness());

    EXPECT_EQ (rig.canvas.getPoint (0)->getHoverOutlineColour(), juce::Colour (0xccd9d9d9));
    EXPECT_EQ (rig.canvas.getHandle (0)->getHoverOutlineColour(), juce::Colour (0xccb3e2f8));
}
