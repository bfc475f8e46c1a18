/*
 * Draws a unit's output as a trace that sweeps from left to right and starts over at the right
 * edge. Each poll reads the engine record, redraws the background if the polarity changed, and
 * adds one point to the trace. Polling runs only while the panel is showing and enabled; a slower
 * activity timer keeps checking that condition. The sweep position is shared by polling, resizing
 * and reactivation, and pushing it past the end is how they ask for a new sweep.
 */
#include "gui/modulation/random/SahDispPanel.h"

#include "dsp/modulation/ModDataHandler.h"

#include <cmath>

SahDispPanel::SahDispPanel (ModDataHandler* data, int index)
    : SahDispPanel (data, index, juce::Colour (0xfff8c100).brighter (0.1f).brighter (0.1f))
{
}

SahDispPanel::SahDispPanel (ModDataHandler* data, int index, juce::Colour fill)
    : engineData (data), recordIndex (index), traceFill (fill)
{
    addAndMakeVisible (background);
    background.toBack();
    addAndMakeVisible (traceShape);
    // Stays invisible until extendTrace sets the real fill with the first point.
    traceShape.setFill (juce::Colours::transparentBlack);

    // Drawn only: the panel under them takes the clicks.
    background.setInterceptsMouseClicks (false, false);
    traceShape.setInterceptsMouseClicks (false, false);

    startTimer (activityTimerId, 1000);
}

SahDispPanel::~SahDispPanel()
{
    stopTimer (pollTimerId);
    stopTimer (activityTimerId);
    background.removeAllChildren();
}

void SahDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void SahDispPanel::resized()
{
    const float w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    const float fw = juce::jmax (w - 2.0f, 0.0f), fh = juce::jmax (h - 2.0f, 0.0f);

    framePath.clear();
    framePath.addRoundedRectangle (1.0f, 1.0f, fw, fh, 2.0f);

    const float px = juce::jmax (0.02f * w, 1.0f), py = juce::jmax (0.12f * h, 1.0f);
    // For a 200 x 50 panel, px is 4 and py is 6, giving a plot of 192 x 38 whose middle, y = 25,
    // matches the centre line.
    plot = { px, py, juce::jmax (w - 2.0f * px, 0.0f), juce::jmax (h - 2.0f * py, 0.0f) };

    centreLinePath.clear();
    centreLinePath.addRectangle (1.0f, 1.0f + fh * 0.5f - 0.5f, fw, 1.0f);

    // Must run before restart is set, because pollEngine clears that flag. It rebuilds the
    // background only when the polarity changes, so the new paths need the explicit rebuild below.
    pollEngine();
    restart = true; // the next tick starts a sweep at the new left edge
    rebuildBackground();
}

void SahDispPanel::rebuildBackground()
{
    background.removeAllChildren();

    if (! framePath.isEmpty())
    {
        auto frame = framePath;
        if (cachedBipolar)
            frame.addPath (centreLinePath);

        frameShape.setFill (palette->colours[7]);
        frameShape.setPath (frame);
        centreLineShape.setFill (juce::Colour (0xff707070));
        centreLineShape.setPath (cachedBipolar ? centreLinePath : juce::Path());
    }

    background.addAndMakeVisible (frameShape);
    background.addAndMakeVisible (centreLineShape);
}

SahDispPanel::Reading SahDispPanel::readRecord()
{
    Reading r;
    jassert (juce::isPositiveAndBelow (recordIndex, 5));
    // Without engine data, or with an index outside 0..4, the caller gets a default Reading.
    if (engineData == nullptr || ! juce::isPositiveAndBelow (recordIndex, 5))
        return r;

    const auto& record = engineData->rndUnits[static_cast<size_t> (recordIndex)];
    const float phase = record.displayPhase.load();
    r.bipolar = record.bipolar.load();

    // A changed phase marks a new output: 0.25 read twice gives a fresh value only the first time.
    // The stored phase is at least 0.00000001, so a phase resting at exactly 0 still differs and
    // counts as fresh on each poll, as does NaN.
    if (phase != lastPhase || std::isnan (phase))
    {
        r.fresh = true;
        r.value = record.displayOutput.load();
        lastPhase = juce::jlimit (0.00000001f, 1.0f, phase);
    }
    return r;
}

void SahDispPanel::pollEngine()
{
    const auto reading = readRecord();

    if (reading.bipolar != cachedBipolar)
    {
        cachedBipolar = reading.bipolar;
        rebuildBackground();
    }

    if (reading.fresh)
    {
        // The value is kept between fresh readings, so once started the trace continues as a flat
        // line while the engine's phase stands still.
        value = reading.value;
        traceStarted = true;
    }

    if (restart)
    {
        // Anything above 0.99 makes extendTrace begin a new sweep.
        position = 2.0f;
        restart = false;
    }

    if (traceStarted)
        extendTrace();
}

void SahDispPanel::extendTrace()
{
    // Computed here on the message thread: one point added to at most 127.
    position += step;
    // The y axis points down, hence 1 - value: 1 lands on the plot's top edge and 0 on its bottom
    // edge.
    const juce::Point<float> point (plot.getX() + position * plot.getWidth(),
                                    plot.getY() + (1.0f - value) * plot.getHeight());

    // A trace without points starts its sweep too: a line from nowhere would begin at the corner.
    if (position > 0.99f || numPoints == 0)
    {
        position = 0.0f;
        tracePath.clear();
        // Only the height of the computed point is used; its x would lie past the right edge or
        // one step in.
        tracePath.startNewSubPath (plot.getX(), point.y);
        numPoints = 1;
    }
    else
    {
        tracePath.lineTo (point);
        ++numPoints;
    }

    juce::Path outline;
    juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, tracePath, {}, 1.0f);
    traceShape.setPath (outline);
    traceShape.setFill (traceFill);
}

void SahDispPanel::updatePolling()
{
    active = isShowing() && isEnabled();
    traceShape.setVisible (active);

    if (active)
    {
        // Notifications can arrive during a sweep, so only a poll timer that was stopped resets
        // the position.
        if (! isTimerRunning (pollTimerId))
        {
            startTimer (pollTimerId, pollMilliseconds);
            position = 1.1f; // a new sweep at the left edge
        }
        if (! isTimerRunning (activityTimerId))
            startTimer (activityTimerId, 1000);
    }
    else
    {
        // The activity timer keeps running, as it is what resumes polling if no notification
        // arrives.
        stopTimer (pollTimerId);
    }
}

void SahDispPanel::visibilityChanged()
{
    updatePolling();
}

void SahDispPanel::parentHierarchyChanged()
{
    updatePolling();
}

void SahDispPanel::enablementChanged()
{
    updatePolling();
}

void SahDispPanel::timerCallback (int timerId)
{
    if (timerId == pollTimerId)
    {
        pollEngine();
    }
    else if (timerId == activityTimerId)
    {
        // Catches showing changes that send no notification (the window minimised or restored).
        active = isShowing() && isEnabled();
        traceShape.setVisible (active);

        // Resuming here leaves the position alone, so the trace continues where it stopped, unlike
        // in updatePolling, which starts a new sweep.
        if (! active)
            stopTimer (pollTimerId);
        else if (! isTimerRunning (pollTimerId))
            startTimer (pollTimerId, pollMilliseconds);
    }
}
