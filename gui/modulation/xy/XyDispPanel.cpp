/*
 * Draws two movable shapes over a fixed background and turns mouse presses into X and Y values.
 * The mouse handlers only store the pointer, and an asynchronous update hands it to the owner;
 * both shapes are placed from the engine's record, so the dot moves when placeDot reads that
 * record again. A fast timer polls the output for the marker, and a slow one starts and stops the
 * fast one. The shapes need resized to have run, because it sets their size and the area that
 * confines them.
 */
#include "gui/modulation/xy/XyDispPanel.h"

#include "dsp/modulation/ModDataHandler.h"
#include "gui/look/DerivedColours.h"

XyDispPanel::XyDispPanel (ModDataHandler* data, int k)
    : engineData (data),
      instance (k),
      backgroundColour (palette->colours[5]),
      padColour (palette->xyColour.brighter (0.1f))
{
    // The default asks this component for its button state, which is why the shapes above the pad
    // let clicks through: a press on the dot has to count as a press on the pad.
    isPressed = [this] { return isMouseButtonDown(); };

    addAndMakeVisible (background);
    background.toBack();

    markerShape.setFill (DerivedColours::scaled (padColour, 0.33333334f));
    markerShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (markerShape);

    dotShape.setFill (padColour);
    dotShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (dotShape);

    background.setInterceptsMouseClicks (false, false);
    startTimer (activityTimerId, 1000);
}

XyDispPanel::~XyDispPanel()
{
    stopTimer (pollTimerId);
    stopTimer (activityTimerId);
    // An update still queued from a press must not reach handleAsyncUpdate on a destroyed pad.
    cancelPendingUpdate();
}

// Returns false without touching the reading when there is no engine data or the instance lies
// outside xyUnits, so callers must check the result before drawing.
bool XyDispPanel::readRecord (XyReading& reading) const
{
    if (engineData == nullptr)
        return false;

    const bool inRange = instance >= 0 && static_cast<size_t> (instance) < std::size (engineData->xyUnits);
    jassert (inRange);
    if (! inRange)
        return false;

    const auto& record = engineData->xyUnits[static_cast<size_t> (instance)];
    reading.x = record.x.base;
    reading.y = record.y.base;
    reading.outX = record.displayX;
    reading.outY = record.displayY;
    return true;
}

// Centres the square on the position and turns y over, because pixels count downwards. On a 200 x
// 200 pad with a square of 32, x = 0.25 and y = 0.75 both give a centre of 50, so the square
// starts at 34, 34.
juce::Rectangle<float> XyDispPanel::squareAt (juce::Rectangle<float> square, float x, float y) const
{
    const float size = square.getWidth();
    return { static_cast<float> (getWidth()) * x - size / 2.0f, (1.0f - y) * static_cast<float> (getHeight()) - size / 2.0f,
             size, square.getHeight() };
}

void XyDispPanel::placeDot()
{
    if (getWidth() <= 0 || getHeight() <= 0 || ! isEnabled())
        return;

    XyReading reading;
    if (! readRecord (reading))
        return;

    // The member keeps the unconfined square; only the drawn ellipse is pushed back inside the
    // pad. At x = 0 half of dotSquare therefore lies left of the pad, and mouseMove tests against
    // that square.
    dotSquare = squareAt (dotSquare, reading.x, reading.y);

    juce::Path path;
    path.addEllipse (dotSquare.constrainedWithin (area));

    if (! isPressed() && ! hovering)
    {
        juce::Path ring;
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (ring, path);
        path = ring;
    }

    dotShape.setPath (path);
}

// Both remembered outputs start at 0, so the marker gets no path until an output differs from 0.
// From then on markerRefresh lets every call through, which places the marker anew after a resize
// even when the output stands still.
void XyDispPanel::refreshOutputMarker()
{
    XyReading reading;
    if (! readRecord (reading))
        return;

    if (reading.outX == lastOutX && reading.outY == lastOutY && ! markerRefresh)
        return;

    if (reading.outX != lastOutX || reading.outY != lastOutY)
    {
        lastOutX = reading.outX;
        lastOutY = reading.outY;
        markerRefresh = true;
    }

    markerSquare = squareAt (markerSquare, lastOutX, lastOutY);
    juce::Path path;
    path.addEllipse (markerSquare.constrainedWithin (area));
    markerShape.setPath (path);
}

void XyDispPanel::rebuildBackground()
{
    // This only detaches the shapes, which are members and not owned by the composite, so they can
    // be added again below.
    background.removeAllChildren();

    if (! framePath.isEmpty())
    {
        frameShape.setFill (palette->colours[7]);
        frameShape.setPath (framePath);
        crossShape.setFill (juce::Colour (0xff505050));
        crossShape.setPath (crossPath);
    }

    background.addAndMakeVisible (frameShape);
    background.addAndMakeVisible (crossShape);
}

// Leaves the activity timer running when the pad goes inactive. An ancestor being hidden or shown
// does not call this pad's visibilityChanged, so that timer is what notices such a change, within
// about a second.
void XyDispPanel::updateActivity()
{
    active = isShowing() && isEnabled();
    markerShape.setVisible (active);
    dotShape.setVisible (active);

    if (active)
    {
        if (! isTimerRunning (pollTimerId))
            startTimer (pollTimerId, pollMilliseconds);
        if (! isTimerRunning (activityTimerId))
            startTimer (activityTimerId, 1000);
    }
    else
    {
        stopTimer (pollTimerId);
    }
}

void XyDispPanel::visibilityChanged() { updateActivity(); }
void XyDispPanel::parentHierarchyChanged() { updateActivity(); }
void XyDispPanel::enablementChanged() { updateActivity(); }

void XyDispPanel::timerCallback (int timerId)
{
    if (timerId == pollTimerId)
    {
        refreshOutputMarker();
        return;
    }

    if (timerId == activityTimerId)
    {
        active = isShowing() && isEnabled();
        markerShape.setVisible (active);

        if (active && ! isTimerRunning (pollTimerId))
            startTimer (pollTimerId, pollMilliseconds);
        else if (! active)
            stopTimer (pollTimerId);
    }
}

void XyDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.getPosition();
    // The left and top edges count as inside, the right and bottom ones do not.
    const bool over = static_cast<float> (p.x) >= dotSquare.getX() && static_cast<float> (p.y) >= dotSquare.getY()
                      && static_cast<float> (p.x) < dotSquare.getRight() && static_cast<float> (p.y) < dotSquare.getBottom();

    if (over != hovering)
    {
        hovering = over;
        placeDot();
    }
}

void XyDispPanel::mouseExit (const juce::MouseEvent&)
{
    hovering = false;
    placeDot();
}

void XyDispPanel::mouseDown (const juce::MouseEvent& e)
{
    pointer = e.getPosition().toFloat();
    // Several moves before the message loop gets round to the update are joined into one call,
    // which uses the latest pointer.
    triggerAsyncUpdate();
}

void XyDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    pointer = e.getPosition().toFloat();
    triggerAsyncUpdate();
}

void XyDispPanel::mouseUp (const juce::MouseEvent&)
{
    placeDot();
}

// The size check also guards the divisions below. On a 200 x 200 pad a pointer at 250, 50 gives x
// = 1 and y = 0.75.
void XyDispPanel::handleAsyncUpdate()
{
    if (getWidth() <= 0 || getHeight() <= 0 || onPointerMove == nullptr)
        return;

    // Presses beyond the pad, while dragging, clamp to its edges; up is larger.
    const double x = juce::jlimit (0.0f, 1.0f, pointer.x / static_cast<float> (getWidth()));
    const double y = 1.0f - juce::jlimit (0.0f, 1.0f, pointer.y / static_cast<float> (getHeight()));
    onPointerMove (x, y);
}

void XyDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
}

void XyDispPanel::resized()
{
    const float w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    framePath.clear();
    framePath.addRoundedRectangle (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), 2.0f, 2.0f);

    area = { 0.0f, 0.0f, w, h };
    // Both squares are 16 percent of the pad's height, 32 pixels for a height of 200. These sizes
    // and the area must be set before the marker and the dot are placed at the end.
    const float size = 0.16f * h;
    dotSquare = { 0.0f, 0.0f, size, size };
    markerSquare = markerSquare.withSize (size, size);

    const float w2 = juce::jmax (w - 2.0f, 0.0f), h2 = juce::jmax (h - 2.0f, 0.0f);
    crossPath.clear();
    crossPath.addRectangle (1.0f, 1.0f + h2 / 2.0f - 0.5f, w2, 1.0f);
    crossPath.addRectangle (1.0f + w2 / 2.0f - 0.25f, 1.0f, 0.5f, h2);

    refreshOutputMarker();
    rebuildBackground();
    placeDot();
}
