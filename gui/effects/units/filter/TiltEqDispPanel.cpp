/*
 * Draws a response curve over a fixed grid and turns presses into knob moves. A slow watchdog
 * timer starts and stops a fast poll timer, whose ticks take the newest magnitudes and rebuild the
 * curve and the handle. The mouse works the other way: it stores a position and triggers an async
 * update, which hands that position to the enclosing FxFilterDispOwner as two shares between 0 and
 * 1. The handle is placed from the record and not from the pointer, so it follows a drag only once
 * the record has changed.
 */
#include "gui/effects/units/filter/TiltEqDispPanel.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "gui/controls/FxFilterDispOwner.h"
#include "gui/effects/units/filter/FxResponseGrid.h"
#include "gui/controls/FilterPanelStyle.h"
#include "gui/rack/KwRackUnitPanelBase.h"


namespace
{
constexpr double topDb = 12.9;
} // namespace

TiltEqDispPanel::TiltEqDispPanel (KwRackUnitPanelBase* ownerPanel, FxDataHandler* data)
    : owner (ownerPanel), fxData (data), background (palette->colours[7])
{
    gridBackground.setFill (juce::Colour (0xff161616));
    fineGrid.setFill (juce::Colour (0xff3a3a3a));
    mainGrid.setFill (juce::Colour (0xff3c3c3c));
    gridOutline.setFill (juce::Colour (0xff000000));
    curve.setFill (juce::Colour (0xffa0a0a0));
    handle.setFill (juce::Colour (0xfffaca55));

    for (auto* layer : { &gridBackground, &fineGrid, &mainGrid, &gridOutline, &curve, &handle })
    {
        // Without this the layers would take the presses and hovers meant for the panel. They are
        // added from back to front, so the handle ends up on top.
        layer->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*layer);
    }

    curvePath.preallocateSpace (1024);
    // Only the watchdog starts here; polling begins at its first tick that finds shouldPoll()
    // true, so not before about 800 ms.
    startTimer (watchdogTimer, watchdogMs);
}

TiltEqDispPanel::~TiltEqDispPanel()
{
    // AsyncUpdater must not be destroyed with an update still pending, so a press not yet
    // delivered is dropped here.
    cancelPendingUpdate();
    stopTimer (pollTimer);
    stopTimer (watchdogTimer);
}

void TiltEqDispPanel::resized()
{
    const auto h = static_cast<float> (getHeight());
    displayArea = getLocalBounds().toFloat();
    // 4 % of the height, kept within 1 to 2 pixels: a height of 40 gives 1.6, 25 or less gives 1,
    // and 50 or more gives 2.
    lineThickness = juce::jlimit (1.0f, 2.0f, 0.04f * h);
    handleBounds.setSize (0.15f * h, 0.15f * h);
    buildGrid();
}

void TiltEqDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void TiltEqDispPanel::enablementChanged()
{
    const bool on = isEnabled();
    curve.setVisible (on);
    handle.setVisible (on);
}

void TiltEqDispPanel::buildGrid()
{
    using namespace FxResponseGrid;

    // The grid keeps a margin of one pixel on each side; jmax stops the size from going negative
    // while the panel has none.
    const auto d = static_cast<float> (juce::jmax (getWidth() - 2, 0));
    const auto e = static_cast<float> (juce::jmax (getHeight() - 2, 0));

    juce::Path frame;
    frame.addRoundedRectangle (1.0f, 1.0f, d, e, 4.0f);

    juce::Path fine;
    // The middle line, k = 4, is left out because the main grid draws a heavier one there.
    for (int k = 1; k <= 7; ++k)
        if (k != 4)
            addHorizontal (fine, static_cast<float> (k) * e / 8.0f, d, 0.4f);
    for (const float p : fineLines)
        addVertical (fine, p * d / 256.0f, e, 0.3f);

    juce::Path main;
    for (const float share : mainLines)
        addVertical (main, share * d, e, 0.6f);
    addHorizontal (main, e / 2.0f + 1.0f, d, 0.65f);

    juce::Path outline;
    juce::PathStrokeType (0.5f).createStrokedPath (outline, frame);

    gridBackground.setPath (frame);
    fineGrid.setPath (fine);
    mainGrid.setPath (main);
    gridOutline.setPath (outline);
}

void TiltEqDispPanel::rebuildCurve()
{
    const auto d = static_cast<float> (juce::jmax (getWidth() - 2, 0));
    const auto e = static_cast<float> (juce::jmax (getHeight() - 2, 0));

    // +12.9 dB at 5 % of the height from the top, 0 dB in the middle, -12.9 dB at 95 %.
    FxResponseGrid::buildResponseCurve (curvePath, copiedMagnitudes, d, [e] (double db)
    {
        // With e = 200, +12.9 dB lands at y = 10, 0 dB at 100 and -12.9 dB at 190. Levels outside
        // that range are not clamped: the -100 dB floor falls far below the bottom edge.
        return (1.0 - ((db + topDb) * 0.9 / (2.0 * topDb) + 0.05)) * e;
    });

    juce::Path stroked;
    juce::PathStrokeType (lineThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroked, curvePath, {}, 1.0f);
    curve.setPath (stroked);

    updateHandlePosition();
}

void TiltEqDispPanel::updateHandlePosition()
{
    if (displayArea.getWidth() <= 0.0f || displayArea.getHeight() <= 0.0f || fxData == nullptr)
        return;

    const float centre = fxData->tiltEq.centre.base, tilt = fxData->tiltEq.tilt.base;
    const float size = handleBounds.getWidth();
    // Tilt grows upwards while y grows downwards, hence 1 - tilt. In an area of 300 by 100 with a
    // handle of 15, a centre of 0.5 and a tilt of 0.75 put its top left corner at (142.5, 17.5).
    handleBounds.setPosition (displayArea.getWidth() * centre - size * 0.5f,
                              (1.0f - tilt) * displayArea.getHeight() - size * 0.5f);

    const bool ring = ! isMouseButtonDown() && ! hovered;
    handle.setPath (responseHandlePath (handleBounds, displayArea, lineThickness, ring));
}

bool TiltEqDispPanel::shouldPoll() const
{
    const bool minimised = owner != nullptr && owner->minimiseButton.getToggleState();
    return fxData != nullptr && isShowing() && isEnabled() && ! minimised;
}

void TiltEqDispPanel::timerCallback (int timerId)
{
    if (timerId == watchdogTimer)
    {
        // A running poll timer is left alone, as starting it again would restart its interval.
        // After the panel is hidden, polling can go on until the next watchdog tick.
        if (! shouldPoll())
            stopTimer (pollTimer);
        else if (! isTimerRunning (pollTimer))
            startTimer (pollTimer, pollMs);
    }
    else if (timerId == pollTimer && fxData != nullptr)
    {
        // The newest response, taken without a lock; redrawn on every tick while showing.
        const bool fresh = fxData->tiltEq.displayMagnitudes.fetch (copiedMagnitudes);
        // The redraw also moves the handle, so a Center or Tilt changed elsewhere shows even when
        // no new response has arrived.
        if (fresh || isShowing())
            rebuildCurve();
    }
}

void TiltEqDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const bool inside = handleBounds.contains (e.position);

    if (inside != hovered)
    {
        hovered = inside;
        updateHandlePosition();
    }
}

void TiltEqDispPanel::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    updateHandlePosition();
}

void TiltEqDispPanel::mouseEnter (const juce::MouseEvent&) {}

void TiltEqDispPanel::mouseDown (const juce::MouseEvent& e)
{
    pointer = e.getPosition().toFloat();
    triggerAsyncUpdate();
}

void TiltEqDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    pointer = e.getPosition().toFloat();
    // Drags that arrive before the update is delivered merge into one knob write, which uses the
    // latest position.
    triggerAsyncUpdate();
}

void TiltEqDispPanel::mouseUp (const juce::MouseEvent&)
{
    updateHandlePosition();
}

void TiltEqDispPanel::handleAsyncUpdate()
{
    if (displayArea.getWidth() <= 0.0f || displayArea.getHeight() <= 0.0f)
        return;

    if (auto* knobs = findParentComponentOfClass<FxFilterDispOwner>())
    {
        // A drag can leave the panel, so both shares are clamped: in a width of 300, x = -20 gives
        // 0 and x = 330 gives 1. The vertical share is flipped, so the top edge gives 1.
        knobs->setHorizontalFromDisplay (juce::jlimit (0.0f, 1.0f, pointer.x / displayArea.getWidth()));
        knobs->setVerticalFromDisplay (1.0f - juce::jlimit (0.0f, 1.0f, pointer.y / displayArea.getHeight()));
    }
}
