/*
 * Common machinery of the dynamics displays: grid, transfer curve, threshold lines, level dot and
 * reduction bar. resized computes the areas that the drawing methods share, and setParams stores
 * the knob values and rebuilds the curve through the subclass's buildCurve. Separately, poll turns
 * queued levels and the reduction figure into level and reduction and sets dirty; the marker timer
 * consumes dirty and redraws dot and bar, asking the subclass where they go. A watchdog runs these
 * two timers only while the panel is showing, enabled and not minimised.
 */
#include "gui/effects/units/dynamics/DynamicsDispPanel.h"

#include "dsp/effects/model/FxRecordFields.h"
#include "gui/effects/parts/FX_UnitPanelBase.h"

#include <algorithm>
#include <cmath>

namespace
{
/** Levels below this are silence: the dot and the bar go. */
constexpr float silence = 5.0e-5f;

// A NaN let into the running average in poll would stay there, and since it differs from itself it
// would also mark every poll as a change.
float finiteOrZero (float value) noexcept
{
    return std::isfinite (value) ? value : 0.0f;
}
} // namespace

DynamicsDispPanel::DynamicsDispPanel (FX_UnitPanelBase* ownerPanel, FxDisplayLevels* levelQueue,
                                      RelaxedAtomic<float>* reductionSource)
    : owner (ownerPanel), levels (levelQueue), reductionValue (reductionSource), backgroundColour (palette->colours[7])
{
    levelSamples.reserve (256);

    // Grid under everything, the dot over everything.
    const std::pair<juce::DrawablePath*, juce::uint32> layers[] { { &gridPath, 0xff505050 },
                                                                  { &curvePath, 0xffd0d0d0 },
                                                                  { &barPath, 0xffa0a0a0 },
                                                                  { &thresholdPath, 0xffcccccc },
                                                                  { &dotPath, 0xffffffff } };
    for (const auto& [layer, colour] : layers)
    {
        layer->setFill (juce::Colour (colour));
        layer->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*layer);
    }

    startTimer (pollTimer, pollMs);
    startTimer (markerTimer, pollMs);
    startTimer (settleTimer, settleMs);
    startTimer (watchdogTimer, watchdogMs);
}

DynamicsDispPanel::~DynamicsDispPanel()
{
    // Relies on redrawSoonTimer being the lowest timer id and watchdogTimer the highest, with no
    // gaps between; a new id belongs between them.
    for (int id = redrawSoonTimer; id <= watchdogTimer; ++id)
        stopTimer (id);
}

void DynamicsDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void DynamicsDispPanel::resized()
{
    const auto W = static_cast<float> (getWidth());
    const auto H = static_cast<float> (getHeight());

    lineThickness = juce::jlimit (1.0f, 4.0f, H * 0.015f);

    const float m = H * 0.07f;
    // The margin is 7 % of the height on all four sides: 400 x 200 px gives m = 14 and a plot of
    // 372 x 172.
    plotArea = { m, m, juce::jmax (W - 2.0f * m, 0.0f), juce::jmax (H - 2.0f * m, 0.0f) };
    // Taken from the width before the bar's share is cut off, so 372 px gives a dot of about 22
    // px.
    dotSize = juce::jmax (0.06f * plotArea.getWidth(), 0.0f);

    // A tenth of the plot's width goes to the bar.
    plotArea.setWidth (plotArea.getWidth() - juce::jmin (plotArea.getWidth(), 0.1f * plotArea.getWidth()));

    const float frameWidth = juce::jmax (W - 1.0f - plotArea.getRight(), 0.0f);
    // A quarter of the leftover strip on each side, at least 2 px. In the 400 px example the plot
    // ends at 348.8, the strip is 50.2 wide, and the frame keeps 25.1 of it.
    const float inset = juce::jmax (frameWidth * 0.25f, 2.0f);
    meterFrame = { juce::jmin (W - 1.0f, plotArea.getRight()) + inset, plotArea.getY(),
                   juce::jmax (frameWidth - 2.0f * inset, 0.0f), plotArea.getHeight() };
    // The bar's area leaves the top 12 % of the frame free and shares its bottom edge.
    meterArea = { meterFrame.getX(), meterFrame.getY() + 0.12f * meterFrame.getHeight(), meterFrame.getWidth(),
                  juce::jmax (0.88f * meterFrame.getHeight(), 0.0f) };

    buildGrid();

    // The curve and the threshold lines follow the new size too (once there are knob values).
    if (paramsSet)
        rebuildCurve();

    // Starting the timer again resets its countdown, so a series of quick resizes ends in one
    // marker redraw after the last.
    startTimer (redrawSoonTimer, afterResizeMs);
}

void DynamicsDispPanel::enablementChanged()
{
    startTimer (redrawSoonTimer, afterEnablementMs);

    const bool on = isEnabled();
    // The grid is not in this list and stays visible on a disabled panel.
    for (auto* layer : { &curvePath, &dotPath, &barPath, &thresholdPath })
        layer->setVisible (on);
}

void DynamicsDispPanel::buildGrid()
{
    const auto& p = plotArea;
    const float stepX = p.getWidth() / 8.0f, stepY = p.getHeight() / 8.0f;
    juce::Path grid;

    // Seven inner lines each way make eight divisions; the outer edges follow as thin rectangles.
    for (int k = 1; k <= 7; ++k)
    {
        const float x = p.getX() + static_cast<float> (k) * stepX;
        const float y = p.getY() + static_cast<float> (k) * stepY;
        grid.addLineSegment ({ x, p.getY(), x, p.getBottom() }, 0.5f);
        grid.addLineSegment ({ p.getX(), y, p.getRight(), y }, 0.5f);
    }

    grid.addRectangle (p.getX(), p.getY(), p.getWidth(), 0.5f);
    grid.addRectangle (p.getX(), p.getBottom(), p.getWidth(), 0.5f);
    grid.addRectangle (p.getX(), p.getY(), 0.5f, p.getHeight());
    grid.addRectangle (p.getRight(), p.getY(), 0.5f, p.getHeight());

    juce::Path frame, outline;
    frame.addRectangle (meterFrame);
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, frame);
    // The meter frame is part of the grid path, so it shares the grid's colour and visibility.
    grid.addPath (outline);

    gridPath.setPath (grid);
}

void DynamicsDispPanel::setParams (float thresholdValue, float ratioValue)
{
    threshold = thresholdValue;
    ratioKnob = ratioValue;
    // From now on resized may rebuild the curve too.
    paramsSet = true;
    rebuildCurve();
}

void DynamicsDispPanel::rebuildCurve()
{
    const auto& p = plotArea;
    // The threshold is a share of the plot on both axes, with y flipped because screen y grows
    // downwards: 0.25 lies a quarter across and three quarters down.
    const juce::Point<float> point { p.getX() + threshold * p.getWidth() - lineThickness * 0.5f,
                                     p.getY() + (1.0f - threshold) * p.getHeight() };

    // Both are cheap enough to build here, on the message thread, one after the other.
    curvePath.setPath (buildCurve (threshold, ratioKnob, point));
    buildThresholdLines (point);
}

void DynamicsDispPanel::buildThresholdLines (juce::Point<float> point)
{
    const auto& p = plotArea;
    // The floor of 1 px keeps the dash pattern from having zero length when the plot is empty.
    const float dash = juce::jmax (p.getHeight() * 0.05f, 1.0f);
    const float pattern[] { dash, dash };
    const juce::PathStrokeType stroke (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    juce::Path lines;
    for (const auto& line : { juce::Line<float> { point.x, p.getY(), point.x, p.getBottom() },
                              juce::Line<float> { p.getX(), point.y, p.getRight(), point.y } })
    {
        juce::Path source, dashed;
        source.startNewSubPath (line.getStart());
        source.lineTo (line.getEnd());
        stroke.createDashedStroke (dashed, source, pattern, 2);
        lines.addPath (dashed);
    }

    thresholdPath.setPath (lines);
}

bool DynamicsDispPanel::shouldPoll() const
{
    // Without an owner the panel counts as never minimised.
    const bool minimised = owner != nullptr && owner->minimiseButton.getToggleState();
    return isShowing() && isEnabled() && ! minimised;
}

void DynamicsDispPanel::poll()
{
    if (levels == nullptr || reductionValue == nullptr)
        return;

    // The unit's queue is lock-free: taking the levels never blocks its writer.
    levels->moveOut (levelSamples);

    // An empty queue means no news rather than silence, so the level then holds its value.
    float newLevel = level;
    if (! levelSamples.empty())
    {
        float largest = 0.0f;
        // Starting from 0, negative and non-finite samples count as 0.
        for (const float sample : levelSamples)
            largest = juce::jmax (largest, finiteOrZero (sample));

        newLevel = nextLevel (largest, level);
        // A subclass may let the level decay by a fixed share, which only creeps towards zero.
        // Snapping it to 0 ends the changes and with them the redraws.
        if (newLevel < silence)
            newLevel = 0.0f;
    }

    // Halfway to the new figure on each poll: from 0 towards 0.8 it goes 0.4, 0.6, 0.7.
    const float newReduction = (finiteOrZero (reductionValue->load()) + reduction) * 0.5f;

    if (newLevel != level || newReduction != reduction)
    {
        level = newLevel;
        reduction = newReduction;
        dirty = true;
    }
}

void DynamicsDispPanel::updateLevelMarker()
{
    if (! isEnabled())
        return;

    // The inner floor of 0.001 corresponds to -60 dB and keeps the logarithm away from zero.
    const float db = juce::jmax (-100.0f, 20.0f * std::log10 (juce::jmax (level, 0.001f)));
    const float f = levelFraction (db);

    juce::Path dot;
    // At or below the left edge the path stays empty, and setting it removes the previous dot.
    if (f > 0.0f)
        dot.addEllipse (juce::Rectangle<float> (dotSize, dotSize).withCentre (dotCentre (f)));
    dotPath.setPath (dot);

    juce::Path bar;
    if (const auto area = barArea (f); ! area.isEmpty())
        bar.addRectangle (area);
    barPath.setPath (bar);
}

void DynamicsDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case redrawSoonTimer:
        case settleTimer:
            // Both timers are one-shot: they stop themselves and leave the drawing to the marker
            // timer.
            stopTimer (timerId);
            dirty = true;
            break;

        case pollTimer:
            poll();
            break;

        case markerTimer:
            if (dirty)
            {
                dirty = false;
                updateLevelMarker();
            }
            break;

        case watchdogTimer:
            if (shouldPoll())
            {
                // Checked first, because restarting a running timer at each watchdog tick would
                // reset its countdown.
                for (const int id : { pollTimer, markerTimer })
                    if (! isTimerRunning (id))
                        startTimer (id, pollMs);
            }
            else
            {
                stopTimer (pollTimer);
                stopTimer (markerTimer);
            }
            break;

        default:
            break;
    }
}
