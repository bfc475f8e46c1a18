/*
 * Checks the shaper's curve display and play position bar against the tree that stores the curve
 * and the points handed to the engine. A curve test fills the CurveRig tree or leaves it empty,
 * calls attach(), then compares views of the same curve: the display's points, the tree's
 * properties and the pending points of shaperUnits[0]. The tree has to be filled before attach(),
 * which reads it or writes the initial curve into it. Tests of random shapes first look for a seed
 * by replaying the draws; tests of the drawing compare its path with an engine trace or sample
 * pixels of a snapshot.
 */
#include "base/StateXmlWriter.h"
#include "dsp/common/TensionCurve.h"
#include "dsp/modulation/KwShaperEngine.h"
#include "gui/modulation/shaper/ShapeDispPanel.h"
#include "gui/modulation/shaper/ShaperPosPanel.h"
#include "tests/dsp/modulation/ClockedEngineRig.h"
#include "tests/gui/modulation/shaper/CurveCycleCheck.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
using namespace ClockedEngineRig;
using CurveCycleCheck::pathYAt;

/** Shaper unit 28 playing at 10 Hz, and a display of its curve on an "editorvt" tree. */
struct CurveRig : ModRackRig
{
    // Leaves the tree empty and unattached, so that a test can add a listener or write points
    // before attach(). Rack unit 28, shaper index 0 and key prefix M_F0_ all name the same unit
    // here; change them together, or display and engine work on different ones.
    CurveRig()
    {
        setRack ({ 28 });
        setKey (*this, "M_F0_k0", 1.0f);
        display.setSize (400, 200);
    }

    void attach() { display.attachToState (curve, "M_F0_"); }

    // Takes points as { curvature, level, x } and stores them as x, y, c, numbered from 1:
    // points[0] becomes M_F0_s_x1, M_F0_s_y1 and M_F0_s_c1.
    void write (const std::vector<CurvePoint>& points)
    {
        // Without this, the tail of a longer earlier curve would stay in the tree and be read as
        // part of the new one.
        curve.removeAllProperties (nullptr);
        for (size_t i = 0; i < points.size(); ++i)
        {
            const auto n = juce::String (i + 1);
            curve.setProperty ("M_F0_s_x" + n, points[i].x, nullptr);
            curve.setProperty ("M_F0_s_y" + n, points[i].level, nullptr);
            curve.setProperty ("M_F0_s_c" + n, points[i].curvature, nullptr);
        }
    }

    // Gives the names in the order the tree holds them, without values: comparing two results
    // shows added, removed or reordered keys, but not a changed number.
    juce::StringArray keys() const
    {
        juce::StringArray names;
        for (int i = 0; i < curve.getNumProperties(); ++i)
            names.add (curve.getPropertyName (i).toString());
        return names;
    }

    juce::ValueTree curve { "editorvt" };
    // modData belongs to the base class, which is built before this member and destroyed after it,
    // so the pointer outlives the display.
    ShapeDispPanel display { 0, &modData };
};

struct WriteLog : juce::ValueTree::Listener
{
    // Notes the value as text at the moment of the write, so the entries show both the order of
    // the writes and the exact spelling of the numbers.
    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& key) override
    {
        entries.add (key.toString() + "=" + StateXmlWriter::textOf (tree[key]));
    }
    juce::StringArray entries;
};

/** The first seed whose draws, replayed by `draws`, choose what a test wants. */
juce::int64 seedWhere (const std::function<bool (juce::Random&)>& draws)
{
    // A fresh generator per seed keeps a rejected try from disturbing the next. The test builds
    // its own Random from the result and so gets the same sequence from its start. If seeds 1 to
    // 99999 all fail, the test is marked as failed but still goes on, with seed 0.
    for (juce::int64 seed = 1; seed < 100000; ++seed)
    {
        juce::Random r (seed);
        if (draws (r))
            return seed;
    }
    ADD_FAILURE() << "no seed found";
    return 0;
}
} // namespace

TEST (ShapeDispPanel, AnEmptyTreeGetsTheInitialTriangleWrittenInOrderWithoutUndo)
{
    CurveRig rig;
    WriteLog log;
    rig.curve.addListener (&log);
    rig.attach();
    rig.curve.removeListener (&log);

    // The fall of the triangle has no keys of its own: after the last point, the closing segment
    // runs to point 0's level at x 1.
    EXPECT_EQ (log.entries, juce::StringArray ({ "M_F0_s_x1=0.0", "M_F0_s_y1=0.0", "M_F0_s_c1=0.0", "M_F0_s_x2=0.5",
                                                 "M_F0_s_y2=1.0", "M_F0_s_c2=0.0" }));
    EXPECT_EQ (rig.display.getPoints(), ShaperUnitData::defaultPoints());
    EXPECT_EQ (rig.modData.shaperUnits[0].getPendingPoints(), ShaperUnitData::defaultPoints());
}

// A point takes an x, a y and a c, and a curve takes two points, so six properties are the fewest
// that are kept. With five, c2 is missing and the initial curve replaces what was there; with
// seven, the lone x3 makes no third point and the tree is left as it was.
TEST (ShapeDispPanel, TreesOfFiveSixAndSevenProperties)
{
    const std::vector<CurvePoint> drawn { { 0.0f, 0.2f, 0.0f }, { 0.0f, 0.8f, 0.6f }, { 0.0f, 0.4f, 0.9f } };

    struct Row
    {
        int numProperties;
        std::vector<CurvePoint> expected;
        bool reinitialised;
    };

    const Row rows[] { { 5, ShaperUnitData::defaultPoints(), true },
                       { 6, { drawn[0], drawn[1] }, false },
                       { 7, { drawn[0], drawn[1] }, false } };

    for (const auto& row : rows)
    {
        CurveRig rig;
        rig.write (drawn);
        // The three points start as nine properties, cut back from the end, so the complete points
        // at the front survive.
        while (rig.curve.getNumProperties() > row.numProperties)
            rig.curve.removeProperty (rig.curve.getPropertyName (rig.curve.getNumProperties() - 1), nullptr);
        const auto before = rig.keys();

        rig.attach();
        EXPECT_EQ (rig.display.getPoints(), row.expected) << row.numProperties;
        EXPECT_EQ (rig.modData.shaperUnits[0].getPendingPoints(), row.expected) << row.numProperties;
        // Names are enough to tell: the initial curve brings back the missing M_F0_s_c2, which
        // makes six names out of five.
        EXPECT_EQ (rig.keys() != before, row.reinitialised) << row.numProperties;
    }

    // No tree at all: nothing written, and still two points for the engine.
    CurveRig rig;
    rig.display.attachToState ({}, "M_F0_");
    EXPECT_EQ (rig.modData.shaperUnits[0].getPendingPoints(), ShaperUnitData::defaultPoints());
}

TEST (ShapeDispPanel, SeededRandomCurvesHaveTheirKindsShapes)
{
    // Kind 1 (teeth), size draw 0 (M = 4), then the two switches, then sub 1 (rising teeth).
    {
        CurveRig rig;
        rig.attach();
        // These draws have to match randomiseCurve in order and range, because one draw more or
        // less shifts those after it. Skipping the size draw when the kind is wrong does not
        // matter, as that seed is rejected anyway.
        juce::Random r (seedWhere ([] (juce::Random& d)
        {
            if (d.nextInt (3) != 1 || d.nextInt (4) != 0)
                return false;
            d.nextFloat(); // curvatures random or not
            d.nextFloat(); // levels random or not
            return d.nextInt (3) == 1;
        }));
        rig.display.randomiseCurve (r);

        const auto& points = rig.display.getPoints();
        ASSERT_EQ (points.size(), 8u);
        // Tooth k runs from a valley at k/4 to a peak at (k + 1)/4, and the next valley has the
        // same x as that peak, which makes the drop vertical. Tooth 1 is points 2 and 3, at 0.25
        // and 0.5.
        const float xs[] { 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f, 0.75f, 1.0f };
        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_FLOAT_EQ (points[i].x, xs[i]) << i;
            if (i % 2 == 0)
                EXPECT_EQ (points[i].level, 0.0f) << i; // valleys
            else
                EXPECT_GE (points[i].level, 0.1f) << i; // peaks
        }
        EXPECT_EQ (points[0].curvature, 0.0f);
    }

    // Kind 2 (steps), size draw 0 (N = 8): 3 steps of 0.25, the first and last at one level.
    {
        CurveRig rig;
        rig.attach();
        juce::Random r (seedWhere ([] (juce::Random& d) { return d.nextInt (3) == 2 && d.nextInt (8) == 0; }));
        rig.display.randomiseCurve (r);

        const auto& points = rig.display.getPoints();
        ASSERT_EQ (points.size(), 6u);
        // A step is two points of the same x as its neighbours' ends, so the jumps are vertical.
        // The three steps fill 0 to 0.75; the last quarter is the closing segment, flat because
        // point 5 has the level of point 0.
        const float xs[] { 0.0f, 0.25f, 0.25f, 0.5f, 0.5f, 0.75f };
        for (size_t i = 0; i < points.size(); ++i)
        {
            EXPECT_FLOAT_EQ (points[i].x, xs[i]) << i;
            EXPECT_EQ (points[i].curvature, 0.0f) << i;
        }
        EXPECT_EQ (points[0].level, points[1].level);
        EXPECT_EQ (points[0].level, points[5].level);
        EXPECT_EQ (rig.modData.shaperUnits[0].getPendingPoints(), points);
    }

    // Any draw: every point in range, sorted, between 2 and 64 points, and the tree agrees.
    for (juce::int64 seed = 1; seed <= 60; ++seed)
    {
        CurveRig rig;
        rig.attach();
        juce::Random r (seed);
        rig.display.randomiseCurve (r);
        const auto& points = rig.display.getPoints();
        ASSERT_GE (points.size(), 2u) << seed;
        ASSERT_LE (points.size(), 64u) << seed;
        // Three properties per point: a missing write or a leftover key would change the count.
        EXPECT_EQ (rig.curve.getNumProperties(), 3 * static_cast<int> (points.size())) << seed;
        for (size_t i = 1; i < points.size(); ++i)
            EXPECT_LE (points[i - 1].x, points[i].x) << seed;
    }
}

// Button 0 draws a random curve and button 1 writes the initial triangle again; 2 leaves the keys
// as they are.
TEST (ShapeDispPanel, DiceClicksRandomiseOrReset)
{
    CurveRig rig;
    rig.attach();

    rig.display.applyDiceClick (0);
    const auto diced = rig.keys();
    EXPECT_NE (rig.display.getPoints(), ShaperUnitData::defaultPoints());

    rig.display.applyDiceClick (2); // no such button
    EXPECT_EQ (rig.keys(), diced);

    rig.display.applyDiceClick (1);
    EXPECT_EQ (rig.display.getPoints(), ShaperUnitData::defaultPoints());
    EXPECT_EQ (rig.modData.shaperUnits[0].getPendingPoints(), ShaperUnitData::defaultPoints());
}

TEST (ShapeDispPanel, DrawnCurveMatchesOneEngineCycleWithinAPixel)
{
    struct Row
    {
        const char* name;
        std::vector<CurvePoint> points;
    };

    const Row rows[] {
        { "initial triangle", ShaperUnitData::defaultPoints() },
        { "bent segments, and a closing segment bent by 0.3 smoothstepped",
          { { 0.5f, 0.0f, 0.0f }, { -0.7f, 1.0f, 0.4f }, { 0.3f, 0.6f, 0.7f } } },
        { "the first point late: the level holds before it", { { -0.8f, 0.6f, 0.25f }, { 0.9f, 0.2f, 0.75f } } },
        { "a vertical edge and points given out of order",
          { { 0.0f, 0.1f, 0.0f }, { 0.6f, 0.3f, 0.8f }, { 0.4f, 0.9f, 0.5f }, { -1.0f, 0.2f, 0.5f } } },
    };

    for (const auto& row : rows)
    {
        CurveRig rig;
        rig.write (row.points);
        rig.attach();
        // The curve is attached before this, so that it is already pending when the engine starts
        // and the trace is taken.
        startClean (rig);

        const auto trace = tracePhases (rig, 28, { 28 }, 4800);
        EXPECT_GT (CurveCycleCheck::compareWithTrace (rig.display.getCentreLine(), rig.display.getCurveArea(),
                                                      rig.display.getPoints(), trace, row.name),
                   4000)
            << row.name;
    }

    // The closing segment's curvature 0.3 is drawn as its smoothstep, 0.216.
    CurveRig rig;
    rig.write ({ { 0.0f, 0.0f, 0.0f }, { 0.3f, 1.0f, 0.5f } });
    rig.attach();
    const auto area = rig.display.getCurveArea();
    // x is the middle of the closing segment. Heights count down from the top of the area, so the
    // fall from level 1 to level 0 runs from (0.5 w, 0) to (w, h). The smoothstep of 0.3 is 3 *
    // 0.09 - 2 * 0.027 = 0.216.
    const float w = area.getWidth(), h = area.getHeight(), x = 0.75f * w;
    const float expected = tensionCurve (x, 0.5f * w, 0.0f, w, h, 0.216f);
    EXPECT_NEAR (*pathYAt (rig.display.getCentreLine(), area.getX() + x), area.getY() + expected, 0.05f);
    // Shows that the check above can tell the two apart: a curve bent by the plain 0.3 would be
    // over a pixel away, far beyond the 0.05 allowed.
    EXPECT_GT (std::abs (tensionCurve (x, 0.5f * w, 0.0f, w, h, 0.3f) - expected), 1.0f);
}

TEST (ShapeDispPanel, FrameShowsTheCentreLineWhileBipolarAndADisabledDisplayHidesTheCurve)
{
    CurveRig rig;
    rig.attach();
    const auto area = rig.display.getCurveArea();
    const float centreY = area.getCentreY() - 0.25f;

    const auto hasCentreLine = [&]
    { return rig.display.getFramePath().contains (area.getCentreX(), centreY - 0.2f); };

    EXPECT_FALSE (hasCentreLine());
    rig.modData.shaperUnits[0].bipolar = true;
    // The flag is set directly on the engine's unit, so the test has the frame rebuilt itself
    // before it looks at the path.
    rig.display.buildFramePath();
    EXPECT_TRUE (hasCentreLine());
    rig.modData.shaperUnits[0].bipolar = false;
    rig.display.buildFramePath();
    EXPECT_FALSE (hasCentreLine());

    EXPECT_TRUE (rig.display.isCurveShown());
    rig.display.setEnabled (false);
    EXPECT_FALSE (rig.display.isCurveShown());
    EXPECT_FALSE (rig.display.getFramePath().isEmpty());
    rig.display.setEnabled (true);
    EXPECT_TRUE (rig.display.isCurveShown());
}

TEST (ShaperPosPanel, BarFollowsThePlayPositionOnlyWhileShowingAndEnabled)
{
    ModRackRig rig;
    juce::Component window;
    ShaperPosPanel bar (&rig.modData, 1);
    // addChildComponent adds the bar without making it visible, so it does not count as showing
    // yet.
    window.addChildComponent (bar);
    bar.setBounds (0, 0, 202, 8);

    // Not on screen: nothing polls.
    bar.timerCallback (ShaperPosPanel::checkTimerId);
    EXPECT_FALSE (bar.isRunning());
    EXPECT_FALSE (bar.isTimerRunning (ShaperPosPanel::pollTimerId));

    // A component is showing when it and its parents are visible and the outermost is on the
    // desktop, so these three calls are needed before polling starts.
    window.addToDesktop (0);
    window.setVisible (true);
    bar.setVisible (true);
    EXPECT_TRUE (bar.isRunning());
    EXPECT_TRUE (bar.isTimerRunning (ShaperPosPanel::pollTimerId));

    rig.modData.shaperUnits[1].displayOutput = 0.5f;
    bar.timerCallback (ShaperPosPanel::pollTimerId);
    // A border of 1 px leaves 200 x 6 of the 202 x 8, and position 0.5 fills 100 of the 200.
    EXPECT_EQ (bar.getBarPath().getBounds(), juce::Rectangle<float> (1.0f, 1.0f, 100.0f, 6.0f));

    // An unchanged position builds nothing.
    for (int i = 0; i < 10; ++i)
        bar.timerCallback (ShaperPosPanel::pollTimerId);
    // The one build is that of the first poll above.
    EXPECT_EQ (bar.getNumBarBuilds(), 1);

    bar.setEnabled (false);
    EXPECT_FALSE (bar.isTimerRunning (ShaperPosPanel::pollTimerId));
    bar.timerCallback (ShaperPosPanel::checkTimerId);
    EXPECT_FALSE (bar.isBarShown());

    // Enabled again but hidden: either condition alone is not enough to poll.
    bar.setEnabled (true);
    bar.setVisible (false);
    EXPECT_FALSE (bar.isTimerRunning (ShaperPosPanel::pollTimerId));
    window.removeFromDesktop();
}

TEST (ShapeDispPanel, PaintsTheCurveInTheBrightenedShaperColourOnTheDisplayBackground)
{
    CurveRig rig;
    rig.write ({ { 0.0f, 0.5f, 0.0f }, { 0.0f, 0.5f, 0.5f } }); // a flat line at half height
    rig.attach();
    const auto area = rig.display.getCurveArea();
    const auto image = rig.display.createComponentSnapshot (rig.display.getLocalBounds());

    EXPECT_EQ (image.getPixelAt (2, 2), juce::Colour (0xff222222));
    EXPECT_EQ (image.getPixelAt (juce::roundToInt (area.getX() + area.getWidth() * 0.25f),
                                 juce::roundToInt (area.getCentreY())),
               juce::Colour (0xff93d6f5));
    // Well above the flat line, so the background must show here.
    EXPECT_EQ (image.getPixelAt (juce::roundToInt (area.getCentreX()),
                                 juce::roundToInt (area.getY() + 0.25f * area.getHeight())),
               juce::Colour (0xff222222));
}
