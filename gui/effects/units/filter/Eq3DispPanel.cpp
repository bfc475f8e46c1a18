/*
 * Draws an equaliser response as stacked path layers: a grid rebuilt on each resize and a curve
 * rebuilt from magnitudes fetched out of the engine's record. Two timers share the work: a slow
 * watchdog checks shouldPoll and runs or stops the fast poll timer, whose ticks fetch and redraw.
 * A handle drag is a second path: the press registers the handle, then mouseDrag and mouseUp turn
 * its place into a normalised centre. Registration has to come before the press is handled,
 * because mouseDown decides by the registered handle.
 */
#include "gui/effects/units/filter/Eq3DispPanel.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/filter/EqBandHandle.h"
#include "gui/effects/units/filter/FxResponseGrid.h"
#include "gui/rack/KwRackUnitPanelBase.h"

#include <cmath>

namespace
{
// Half the height of the dB scale. One eighth of the panel, the step between level lines, is
// therefore 21.8 / 8 = 2.725 dB.
constexpr float topDb = 10.9f;
} // namespace

Eq3DispPanel::Eq3DispPanel (KwRackUnitPanelBase* ownerPanel, FxDataHandler* data)
    : owner (ownerPanel), engineData (data), background (palette->colours[7])
{
    // One colour per layer, in the order rebuildGrid fills them: frame, levels, fine lines,
    // decades, 0 dB line.
    const juce::uint32 gridColours[numGridLayers] { 0xff161616, 0xff3a3a3a, 0xff3c3c3c, 0xff454545, 0xff454545 };

    for (size_t i = 0; i < grid.size(); ++i)
    {
        grid[i].setFill (juce::Colour (gridColours[i]));
        grid[i].setInterceptsMouseClicks (false, false);
        addAndMakeVisible (grid[i]);
    }

    // Last, so it lies on the grid.
    curve.setFill (juce::Colour (0xffa0a0a0));
    curve.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (curve);

    // The same path is refilled on poll ticks, so its room is reserved once here.
    curvePath.preallocateSpace (1024);
    // The poll timer is left to the watchdog, so the first fetch comes no sooner than its first
    // tick.
    startTimer (watchdogTimerId, watchdogMilliseconds);
}

Eq3DispPanel::~Eq3DispPanel()
{
    // The callbacks use members of this class, so the timers stop before those are destroyed.
    stopTimer (pollTimerId);
    stopTimer (watchdogTimerId);
    stopTimer (handleTimerId);
}

void Eq3DispPanel::resized()
{
    // The margin is 7% of the height on all four sides, rounded down: a height of 120 gives 8.
    const int inset = static_cast<int> (static_cast<float> (getHeight()) * 0.07f);
    innerArea = { inset, inset, juce::jmax (0, getWidth() - 2 * inset), juce::jmax (0, getHeight() - 2 * inset) };
    // Thickness grows with the height between 25 and 50 pixels and takes effect at the next
    // rebuildCurve.
    curveThickness = juce::jlimit (1.0f, 2.0f, static_cast<float> (getHeight()) * 0.04f);

    // The layers place themselves around their paths; setting their bounds here would shift
    // the curve already drawn until the next tick rebuilds it.
    rebuildGrid();
}

void Eq3DispPanel::rebuildGrid()
{
    using namespace FxResponseGrid;

    // One pixel is left free on each side. rebuildCurve uses the same d and e, which keeps the
    // curve and the grid on one scale.
    const float d = static_cast<float> (juce::jmax (getWidth() - 2, 0));
    const float e = static_cast<float> (juce::jmax (getHeight() - 2, 0));

    juce::Path frame;
    frame.addRoundedRectangle (1.0f, 1.0f, d, e, 2.0f);

    juce::Path levels;
    // The fourth line would be the middle one; the 0 dB layer draws that in its own colour.
    for (int k = 1; k <= 7; ++k)
        if (k != 4)
            addHorizontal (levels, static_cast<float> (k) * e / 8.0f, d, 0.4f);

    juce::Path fine;
    // These positions count in 256ths of the width, so 128 would fall in the middle; the main
    // lines below are plain fractions.
    for (const float p : fineLines)
        addVertical (fine, p * d / 256.0f, e, 0.3f);

    juce::Path decades;
    for (const float fraction : mainLines)
        addVertical (decades, fraction * d, e, 0.6f);
    addHorizontal (decades, e + 1.0f, d, 0.3f);

    juce::Path zeroDb;
    addHorizontal (zeroDb, e / 2.0f + 1.0f, d, 0.65f);

    grid[0].setPath (frame);
    grid[1].setPath (levels);
    grid[2].setPath (fine);
    grid[3].setPath (decades);
    grid[4].setPath (zeroDb);
}

void Eq3DispPanel::rebuildCurve()
{
    const float d = static_cast<float> (juce::jmax (getWidth() - 2, 0));
    const float e = static_cast<float> (juce::jmax (getHeight() - 2, 0));

    // The lambda turns dB into a y that grows downwards: with e = 100, +5.45 dB gives 25 and 0 dB
    // gives 50. It does not clamp, so -100 dB lands at about 509, far below the panel.
    FxResponseGrid::buildResponseCurve (curvePath, copiedMagnitudes, d, [e] (double db) {
        return (1.0 - (db + topDb) / (2.0 * topDb)) * e;
    });

    juce::Path stroked;
    // The curve layer is filled, not stroked, so the line has to become an outline first;
    // curvePath stays the bare centre line.
    juce::PathStrokeType (curveThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroked, curvePath, {}, 1.0f);
    curve.setPath (stroked);
}

void Eq3DispPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void Eq3DispPanel::enablementChanged()
{
    // The grid stays visible on a disabled panel. Polling ends separately, when the watchdog next
    // finds shouldPoll false.
    curve.setVisible (isEnabled());
}

bool Eq3DispPanel::shouldPoll() const
{
    const bool minimised = owner != nullptr && owner->minimiseButton.getToggleState();
    // isShowing also turns false when a parent is hidden, so hiding the unit is enough to end the
    // polling.
    return engineData != nullptr && isShowing() && isEnabled() && ! minimised;
}

void Eq3DispPanel::timerCallback (int timerId)
{
    if (timerId == watchdogTimerId)
    {
        // A running poll timer is left alone, since starting it again would restart its interval.
        // A change of state can take up to 800 ms to be noticed here.
        if (! shouldPoll())
            stopTimer (pollTimerId);
        else if (! isTimerRunning (pollTimerId))
            startTimer (pollTimerId, pollMilliseconds);
    }
    else if (timerId == pollTimerId)
    {
        if (engineData == nullptr)
            return;

        // The newest response, taken without a lock; redrawn on every tick while showing.
        const bool fresh = engineData->threeBandEq.displayMagnitudes.fetch (copiedMagnitudes);
        // Redrawing without fresh data lets a new size or thickness reach the curve. A late tick
        // on a hidden panel redraws only if data arrived.
        if (fresh || isShowing())
            rebuildCurve();
    }
    else if (timerId == handleTimerId)
    {
        // Nothing follows a handle's move yet.
        stopTimer (handleTimerId);
    }
}

void Eq3DispPanel::registerHandle (EqBandHandle* pressed, int band)
{
    // The safe pointer turns null if the handle is deleted during a drag, which the mouse methods
    // then treat as no handle.
    handle = pressed;
    draggedBand = band;
}

void Eq3DispPanel::bandHandlePressed (EqBandHandle& pressed, const juce::MouseEvent& e)
{
    // Must precede mouseDown, which would otherwise find no handle and set the band to -1.
    registerHandle (&pressed, pressed.band);
    mouseDown (e);
}

EqBandHandle* Eq3DispPanel::getRegisteredHandle() const noexcept
{
    return handle.getComponent();
}

void Eq3DispPanel::mouseDown (const juce::MouseEvent& e)
{
    if (auto* h = handle.getComponent())
    {
        dragger.startDraggingComponent (h, e);
        return;
    }

    // Reached by a press on the panel itself, as mouseUp has cleared the last handle.
    handle = nullptr;
    draggedBand = -1;
}

void Eq3DispPanel::mouseDrag (const juce::MouseEvent& e)
{
    if (auto* h = handle.getComponent())
    {
        dragger.dragComponent (h, e, &h->constrainer);
        handleDragged();
    }
}

void Eq3DispPanel::mouseUp (const juce::MouseEvent&)
{
    // Needs the handle, so it runs before the pointer is cleared. draggedBand keeps its value
    // after the release.
    handleDragged();
    handle = nullptr;
}

void Eq3DispPanel::handleDragged()
{
    auto* h = handle.getComponent();
    if (h == nullptr)
        return;

    // Brings the bounds into this panel's coordinates, whatever component holds the handle.
    const auto b = getLocalArea (h->getParentComponent(), h->getBounds());
    // The minimum of 10 keeps a tiny or not yet laid out panel from dividing by zero.
    const float across = static_cast<float> (b.getX() + b.getWidth() / 2)
                         / static_cast<float> (juce::jmax (innerArea.getWidth(), 10));
    const float up = 1.0f
                     - static_cast<float> (b.getY() + b.getHeight() / 2)
                           / static_cast<float> (juce::jmax (innerArea.getHeight(), 10));

    h->setNormalisedCentre (juce::jlimit (0.0f, 1.0f, across), juce::jlimit (0.0f, 1.0f, up));
    lastHandlePosition = b.getPosition().toFloat();
    // Each move restarts this timer, so it fires 10 ms after the last one, and its callback stops
    // it.
    startTimer (handleTimerId, 10);
}
