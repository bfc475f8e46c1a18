/*
 * Runs the two trace displays without a message loop: engine values are set directly in a
 * ModDataHandler, and each pollEngine() call stands for one timer tick. A display reads the record
 * chosen by the index it was built with. The random trace waits until the published phase moves,
 * while the follower's starts at once; both then add a point per tick from left to right. The
 * tests read the resulting paths back as points.
 */
#include "dsp/modulation/ModDataHandler.h"
#include "gui/modulation/envf/EnvfDispPanel.h"
#include "gui/modulation/random/SahDispPanel.h"

#include <gtest/gtest.h>

namespace
{
/** The points of a path: its sub-path starts and lines. */
std::vector<juce::Point<float>> pointsOf (const juce::Path& path)
{
    // Only starts and straight lines are collected, which is enough for a trace made of one line
    // per tick.
    std::vector<juce::Point<float>> points;
    for (juce::Path::Iterator it (path); it.next();)
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
    return points;
}

/** Displays on a record of their own, polled by hand. */
class TraceTest : public testing::Test
{
protected:
    // Declared before data, which is given its address; rnd and envf in turn refer into data, so
    // this order has to stay.
    juce::UndoManager undoManager;
    ModDataHandler data { &undoManager };
    RndUnitRecord& rnd { data.rndUnits[2] };
    EnvfUnitRecord& envf { data.envfUnits[1] };
};
} // namespace

TEST_F (TraceTest, RandomTraceWaitsForThePhaseThenAddsOnePointPerTickAndRestartsAfterAResize)
{
    SahDispPanel display (&data, 2);
    display.setSize (200, 80);
    rnd.displayOutput = 0.25f;

    // The phase has not moved yet, so five ticks leave the trace empty.
    for (int i = 0; i < 5; ++i)
        display.pollEngine();
    EXPECT_FALSE (display.hasTraceStarted());
    EXPECT_TRUE (display.getTracePath().isEmpty());

    rnd.displayPhase = 0.3f;
    display.pollEngine();
    ASSERT_TRUE (display.hasTraceStarted());

    const auto plot = display.getPlotArea();
    auto points = pointsOf (display.getTracePath());
    ASSERT_EQ (points.size(), 1u);
    EXPECT_FLOAT_EQ (points[0].x, plot.getX());
    // Level 1 is at the top of the plot, so an output of 0.25 lies 0.75 of the height down.
    EXPECT_FLOAT_EQ (points[0].y, plot.getY() + 0.75f * plot.getHeight());

    // The phase stands still (audio stopped): the trace goes on at the last value.
    rnd.displayOutput = 1.0f;
    // 126 more ticks after the first point make 127. The output is now 1.0, but it is not taken up
    // while the phase stands still, so the height stays the same.
    for (int i = 1; i < 127; ++i)
        display.pollEngine();
    points = pointsOf (display.getTracePath());
    ASSERT_EQ (points.size(), 127u);
    EXPECT_FLOAT_EQ (points.back().y, points.front().y);
    // A step is 1/128 of the width; the last of 127 points, counted from 0, is number 126.
    EXPECT_FLOAT_EQ (points.back().x, plot.getX() + 126.0f / 128.0f * plot.getWidth());

    display.pollEngine();
    EXPECT_EQ (pointsOf (display.getTracePath()).size(), 1u) << "a sweep holds 127 points";
    display.pollEngine();
    EXPECT_EQ (pointsOf (display.getTracePath()).size(), 2u);

    // The old points were laid out for the old size, so the sweep starts again at the new left
    // edge.
    display.setSize (300, 100);
    display.pollEngine();
    points = pointsOf (display.getTracePath());
    ASSERT_EQ (points.size(), 1u);
    EXPECT_FLOAT_EQ (points[0].x, display.getPlotArea().getX());
    EXPECT_EQ (display.getTraceDrawable().getFill().colour, juce::Colour (0xfff8cb2c));
}

TEST_F (TraceTest, BipolarAddsTheCentreLineWithinOnePollAndTheFollowerNeverDoes)
{
    SahDispPanel display (&data, 2);
    display.setSize (200, 80);
    EXPECT_TRUE (display.getCentreLineDrawable().getPath().isEmpty());

    rnd.bipolar = true;
    display.pollEngine();
    const auto& line = display.getCentreLineDrawable();
    EXPECT_FALSE (line.getPath().isEmpty());
    EXPECT_EQ (line.getFill().colour, juce::Colour (0xff707070));
    // Half of the height of 80, with half a pixel allowed.
    EXPECT_NEAR (line.getPath().getBounds().getCentreY(), 40.0f, 0.5f);

    rnd.bipolar = false;
    display.pollEngine();
    EXPECT_TRUE (display.getCentreLineDrawable().getPath().isEmpty());

    // The follower's record has no bipolar flag; the random one's at its index changes nothing.
    data.rndUnits[1].bipolar = true;
    // Index 1 is the record made bipolar just above, so a follower that looked at the random
    // records would draw the line here.
    EnvfDispPanel follower (&data, 1);
    follower.setSize (200, 80);
    follower.pollEngine();
    EXPECT_TRUE (follower.getCentreLineDrawable().getPath().isEmpty());
}

// Unlike the random trace, this one needs no phase: the first tick already draws.
TEST_F (TraceTest, FollowerTraceRunsFromItsFirstTickAtThePublishedLevel)
{
    EnvfDispPanel display (&data, 1);
    display.setSize (200, 80);
    envf.displayEnvelope = 1.0f;

    display.pollEngine();
    display.pollEngine();
    const auto plot = display.getPlotArea();
    const auto points = pointsOf (display.getTracePath());
    ASSERT_GE (points.size(), 2u);
    EXPECT_FLOAT_EQ (points.front().x, plot.getX());
    // The highest level, 1.0, touches the top edge of the plot.
    EXPECT_FLOAT_EQ (points.back().y, plot.getY());
    EXPECT_EQ (display.getTraceDrawable().getFill().colour, juce::Colour (0xffd15072));
}

TEST_F (TraceTest, ARecordIndexOutOfRangeDrawsNothingAndReadsNothing)
{
    // Asserted in a debug build; a release build polls on without reading past the records.
    for (int index : { -1, 5, 40 })
    {
        SahDispPanel random (&data, index);
        EnvfDispPanel follower (&data, index);
        // EnvfDispPanel derives from SahDispPanel, so one loop can put both through the same
        // checks.
        for (auto* display : { &random, static_cast<SahDispPanel*> (&follower) })
        {
            display->setSize (200, 80);
            display->pollEngine();
            display->pollEngine();
            EXPECT_FALSE (display->hasTraceStarted()) << index;
            EXPECT_TRUE (display->getCentreLineDrawable().getPath().isEmpty()) << index;
        }
    }
}
