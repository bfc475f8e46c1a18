#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/dynamics/CompDispPanel.h"
#include "gui/effects/units/dynamics/GateDispPanel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{
/** Both displays on one record set, 300 x 200: line thickness 3, the plot from (14, 14), 244.8
    wide after the bar's tenth, 172 high. */
struct DisplaysFixture
{
    DisplaysFixture()
    {
        comp.setSize (300, 200);
        gate.setSize (300, 200);
    }

    FxDataHandler fxData { nullptr };
    CompDispPanel comp { nullptr, &fxData };
    GateDispPanel gate { nullptr, &fxData };
};

/** Whether the path covers the line between a and b (sampled away from its ends). */
bool covers (const juce::Path& path, juce::Point<float> a, juce::Point<float> b)
{
    for (float t = 0.1f; t < 0.95f; t += 0.1f)
        if (! path.contains (a + (b - a) * t))
            return false;
    return true;
}

juce::Point<float> thresholdPoint (const DynamicsDispPanel& d, float a)
{
    const auto& p = d.plotArea;
    return { p.getX() + a * p.getWidth() - d.lineThickness * 0.5f, p.getY() + (1.0f - a) * p.getHeight() };
}

void feed (FxDisplayLevels& levels, std::initializer_list<float> samples)
{
    for (const float s : samples)
        ASSERT_TRUE (levels.push (s));
}
} // namespace

TEST (DynamicsDispPanel, GeometryLeavesATenthForTheBarAndTheCurveWaitsForTheKnobs)
{
    DisplaysFixture f;

    for (DynamicsDispPanel* d : { static_cast<DynamicsDispPanel*> (&f.comp), static_cast<DynamicsDispPanel*> (&f.gate) })
    {
        EXPECT_FLOAT_EQ (d->lineThickness, 3.0f);
        EXPECT_FLOAT_EQ (d->plotArea.getX(), 14.0f);
        EXPECT_FLOAT_EQ (d->plotArea.getWidth(), 244.8f);
        EXPECT_FLOAT_EQ (d->plotArea.getHeight(), 172.0f);
        EXPECT_FLOAT_EQ (d->dotSize, 0.06f * 272.0f);
        EXPECT_GT (d->meterFrame.getX(), d->plotArea.getRight());
        EXPECT_LT (d->meterFrame.getRight(), 299.0f);
        EXPECT_NEAR (d->meterArea.getBottom(), d->meterFrame.getBottom(), 1.0e-3f);

        // Until the panel's first setParams: no curve, no threshold lines, threshold 1.
        EXPECT_TRUE (d->curvePath.getPath().isEmpty());
        EXPECT_TRUE (d->thresholdPath.getPath().isEmpty());
        EXPECT_EQ (d->threshold, 1.0f);
        EXPECT_FALSE (d->gridPath.getPath().isEmpty());
    }

    // A display of no size lays out an empty plot and fails at nothing.
    f.gate.setSize (0, 0);
    f.gate.setParams (0.5f, 0.5f);
    EXPECT_TRUE (f.gate.plotArea.isEmpty());
    EXPECT_EQ (f.gate.lineThickness, 1.0f);
}

TEST (DynamicsDispPanel, CurvesRunThroughTheThresholdPointWithTheirRatio)
{
    DisplaysFixture f;
    const auto& cp = f.comp.plotArea;
    const auto& gp = f.gate.plotArea;

    // Compressor: 1:1 up from the bottom-left corner, then flatter to the right edge.
    f.comp.setParams (0.5f, 0.0f);
    auto t = thresholdPoint (f.comp, 0.5f);
    EXPECT_FLOAT_EQ (f.comp.slope, 1.0f);
    EXPECT_TRUE (covers (f.comp.curvePath.getPath(), { cp.getX(), cp.getBottom() }, t));
    EXPECT_TRUE (covers (f.comp.curvePath.getPath(), t, { cp.getRight() - 1.5f, cp.getY() }));

    f.comp.setParams (0.5f, 1.0f);
    EXPECT_NEAR (f.comp.slope, 1.0f / (1.0f + 9.0f * 0.99896f), 1e-4f);
    const float endY = cp.getY() + (1.0f - (0.5f + 0.5f * f.comp.slope)) * cp.getHeight();
    EXPECT_TRUE (covers (f.comp.curvePath.getPath(), t, { cp.getRight() - 1.5f, endY }));
    EXPECT_FALSE (f.comp.curvePath.getPath().contains (cp.getRight() - 5.0f, cp.getY() + 5.0f));

    // Gate: 1:1 down from the top-right corner; ratio 0 goes on to the bottom-left corner.
    f.gate.setParams (0.5f, 0.0f);
    t = thresholdPoint (f.gate, 0.5f);
    EXPECT_TRUE (covers (f.gate.curvePath.getPath(), { gp.getRight(), gp.getY() }, t));
    EXPECT_TRUE (covers (f.gate.curvePath.getPath(), t, { gp.getX() - 1.5f, gp.getBottom() }));

    // Ratio 1, and already 0.99 (display ratio 9.91): a vertical second segment, a hard gate.
    for (const float ratio : { 1.0f, 0.99f })
    {
        f.gate.setParams (0.5f, ratio);
        EXPECT_FLOAT_EQ (f.gate.slope, 1.0e-8f) << ratio;
        EXPECT_TRUE (covers (f.gate.curvePath.getPath(), t, { t.x, gp.getBottom() })) << ratio;
        EXPECT_FALSE (f.gate.curvePath.getPath().contains (t.x - 4.0f, gp.getBottom() - 2.0f)) << ratio;
    }
    f.gate.setParams (0.5f, 0.98f);
    EXPECT_FLOAT_EQ (f.gate.slope, 1.0f / (1.0f + 9.0f * 0.98f));
}

TEST (DynamicsDispPanel, ThresholdZeroAndOnePutThePointAndTheDashedLinesOnTheEdges)
{
    DisplaysFixture f;
    const auto& p = f.comp.plotArea;

    f.comp.setParams (0.0f, 0.5f);
    EXPECT_EQ (f.comp.threshold, 0.0f);
    const auto low = f.comp.thresholdPath.getPath().getBounds();
    EXPECT_NEAR (low.getX(), p.getX() - 1.5f - 0.25f, 0.01f);
    EXPECT_NEAR (low.getBottom(), p.getBottom() + 0.25f, 0.01f);

    // Dashed, dash and gap 5 % of the plot's height.
    const float dash = 0.05f * p.getHeight();
    EXPECT_TRUE (f.comp.thresholdPath.getPath().contains (p.getX() - 1.5f, p.getY() + 0.5f * dash));
    EXPECT_FALSE (f.comp.thresholdPath.getPath().contains (p.getX() - 1.5f, p.getY() + 1.5f * dash));

    f.comp.setParams (1.0f, 0.5f);
    const auto high = f.comp.thresholdPath.getPath().getBounds();
    EXPECT_NEAR (high.getRight(), p.getRight(), 0.01f);
    EXPECT_NEAR (high.getY(), p.getY() - 0.25f, 0.01f);
}

TEST (DynamicsDispPanel, AResizeRedrawsCurveAndThresholdLinesAtTheNewSize)
{
    DisplaysFixture f;
    f.gate.setParams (0.5f, 0.0f);
    const auto before = f.gate.curvePath.getPath().getBounds();

    f.gate.setSize (600, 400);
    const auto& p = f.gate.plotArea;
    const auto after = f.gate.curvePath.getPath().getBounds();
    EXPECT_GT (after.getWidth(), 1.8f * before.getWidth());
    EXPECT_TRUE (covers (f.gate.curvePath.getPath(), { p.getRight(), p.getY() }, thresholdPoint (f.gate, 0.5f)));
    const auto lines = f.gate.thresholdPath.getPath().getBounds();
    EXPECT_NEAR (lines.getX(), p.getX(), 0.01f);
    EXPECT_NEAR (lines.getY(), p.getY(), 0.01f);
    EXPECT_TRUE (f.gate.isTimerRunning (DynamicsDispPanel::redrawSoonTimer));
}

TEST (DynamicsDispPanel, PollsDrainTheQueueAndSmoothTheLevelTheTwinsOwnWay)
{
    DisplaysFixture f;
    auto& compLevels = f.fxData.compressor.displayLevels;
    auto& gateLevels = f.fxData.gate.displayLevels;

    // The largest sample counts; the queue is empty after the poll.
    feed (compLevels, { 0.1f, 0.5f, 0.2f });
    f.comp.poll();
    EXPECT_EQ (compLevels.getNumQueued(), 0);
    EXPECT_FLOAT_EQ (f.comp.level, 0.5f);
    EXPECT_TRUE (f.comp.dirty);

    // Nothing new: the level stays. A lower batch falls a tenth of the way.
    f.comp.dirty = false;
    f.comp.poll();
    EXPECT_FLOAT_EQ (f.comp.level, 0.5f);
    EXPECT_FALSE (f.comp.dirty);
    feed (compLevels, { 0.0f });
    f.comp.poll();
    EXPECT_FLOAT_EQ (f.comp.level, 0.45f);

    // The gate takes the largest sample x 1.01 at once, and silence below 5e-5 after that.
    feed (gateLevels, { 0.5f });
    f.gate.poll();
    EXPECT_FLOAT_EQ (f.gate.level, 0.505f);
    feed (gateLevels, { 4.94e-5f });
    f.gate.poll();
    EXPECT_EQ (f.gate.level, 0.0f);
    feed (gateLevels, { 4.96e-5f });
    f.gate.poll();
    EXPECT_GT (f.gate.level, 0.0f);

    // The reduction figure is averaged with the last one; a non-finite figure reads 0, and a
    // non-finite sample counts as silence.
    f.fxData.compressor.displayLevelValue = 0.8f;
    f.comp.poll();
    EXPECT_FLOAT_EQ (f.comp.reduction, 0.4f);
    f.fxData.compressor.displayLevelValue = std::numeric_limits<float>::quiet_NaN();
    feed (compLevels, { std::numeric_limits<float>::infinity() });
    f.comp.poll();
    EXPECT_FLOAT_EQ (f.comp.reduction, 0.2f);
    EXPECT_TRUE (std::isfinite (f.comp.level));
}

TEST (DynamicsDispPanel, MarkerPutsTheDotOnTheCurveAndTheBarsWhereTheirTwinSays)
{
    DisplaysFixture f;
    f.comp.setParams (0.5f, 1.0f);
    f.gate.setParams (0.5f, 0.0f);

    // 0 dB: the gate's full scale, top-right, its level bar full.
    f.gate.level = 1.0f;
    f.gate.updateLevelMarker();
    const auto& gp = f.gate.plotArea;
    EXPECT_NEAR (f.gate.dotPath.getPath().getBounds().getCentreX(), gp.getRight(), 0.01f);
    EXPECT_NEAR (f.gate.dotPath.getPath().getBounds().getCentreY(), gp.getY(), 0.01f);
    const auto fullBar = f.gate.barPath.getPath().getBounds();
    EXPECT_NEAR (fullBar.getY(), f.gate.meterArea.getY(), 1.0e-3f);
    EXPECT_NEAR (fullBar.getBottom(), f.gate.meterArea.getBottom(), 1.0e-3f);
    EXPECT_NEAR (fullBar.getWidth(), f.gate.meterArea.getWidth(), 1.0e-3f);

    // -30 dB, under the threshold: the dot's height from the level, its place from the curve.
    f.gate.level = std::pow (10.0f, -1.5f);
    f.gate.updateLevelMarker();
    EXPECT_NEAR (f.gate.dotPath.getPath().getBounds().getCentreY(), gp.getY() + 0.5f * gp.getHeight(), 0.01f);
    EXPECT_NEAR (f.gate.dotPath.getPath().getBounds().getCentreX(), gp.getX() + 0.5f * gp.getWidth(), 0.01f);

    // The compressor at 0 dB, above the threshold: placed by the level, lifted by the curve;
    // its bar hangs from the top by the reduction.
    f.comp.level = 1.0f;
    f.comp.reduction = 0.25f;
    f.comp.updateLevelMarker();
    const auto& cp = f.comp.plotArea;
    const float share = 60.0f / 66.0f;
    const auto dot = f.comp.dotPath.getPath().getBounds();
    EXPECT_NEAR (dot.getCentreX(), cp.getX() + share * cp.getWidth(), 0.01f);
    EXPECT_NEAR (dot.getCentreY(), cp.getY() + (1.0f - (0.5f + (share - 0.5f) * f.comp.slope)) * cp.getHeight(), 0.01f);
    EXPECT_NEAR (dot.getWidth(), f.comp.dotSize, 0.01f);
    const auto bar = f.comp.barPath.getPath().getBounds();
    EXPECT_FLOAT_EQ (bar.getY(), f.comp.meterArea.getY());
    EXPECT_NEAR (bar.getHeight(), 0.25f * f.comp.meterArea.getHeight(), 0.01f);

    // Silence empties dot and bar (-60 dB is the axis' foot).
    f.comp.level = 0.0f;
    f.comp.reduction = 0.0f;
    f.comp.updateLevelMarker();
    EXPECT_TRUE (f.comp.dotPath.getPath().isEmpty());
    EXPECT_TRUE (f.comp.barPath.getPath().isEmpty());
}

TEST (DynamicsDispPanel, TimersSetDirtyRedrawOnceAndTheWatchdogStopsPollingOffScreen)
{
    DisplaysFixture f;
    feed (f.fxData.gate.displayLevels, { 1.0f });
    f.gate.timerCallback (DynamicsDispPanel::pollTimer);
    ASSERT_TRUE (f.gate.dirty);
    f.gate.timerCallback (DynamicsDispPanel::markerTimer);
    EXPECT_FALSE (f.gate.dirty);
    EXPECT_FALSE (f.gate.dotPath.getPath().isEmpty());

    // The one-shots only ask for a redraw, and stop.
    for (const int id : { DynamicsDispPanel::redrawSoonTimer, DynamicsDispPanel::settleTimer })
    {
        f.gate.dirty = false;
        f.gate.timerCallback (id);
        EXPECT_TRUE (f.gate.dirty) << id;
        EXPECT_FALSE (f.gate.isTimerRunning (id)) << id;
    }

    // Not on screen: the watchdog stops polling and keeps running itself.
    EXPECT_FALSE (f.gate.shouldPoll());
    f.gate.timerCallback (DynamicsDispPanel::watchdogTimer);
    EXPECT_FALSE (f.gate.isTimerRunning (DynamicsDispPanel::pollTimer));
    EXPECT_FALSE (f.gate.isTimerRunning (DynamicsDispPanel::markerTimer));
    EXPECT_TRUE (f.gate.isTimerRunning (DynamicsDispPanel::watchdogTimer));

    // Disabled: curve, lines, dot and bar hidden, the marker left as it was, the grid shown.
    const auto dotBefore = f.gate.dotPath.getPath().getBounds();
    f.gate.setEnabled (false);
    for (auto* layer : { &f.gate.curvePath, &f.gate.dotPath, &f.gate.barPath, &f.gate.thresholdPath })
        EXPECT_FALSE (layer->isVisible());
    EXPECT_TRUE (f.gate.gridPath.isVisible());
    f.gate.level = 0.0f;
    f.gate.updateLevelMarker();
    EXPECT_EQ (f.gate.dotPath.getPath().getBounds(), dotBefore);
}
