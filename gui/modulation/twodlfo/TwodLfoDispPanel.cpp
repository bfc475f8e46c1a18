/*
 * Shows a unit's figure and a dot that follows the position published in the engine's record.
 * resized works out the inset and the figure area, and both the figure and the dot are placed with
 * them, so they agree after any size change. Two timers share the work: the fast one moves the dot
 * while the display is active, and the one-second one keeps checking whether it should be. Losing
 * enablement empties both paths at once.
 */
#include "gui/modulation/twodlfo/TwodLfoDispPanel.h"

#include "dsp/modulation/ModDataHandler.h"
#include "dsp/modulation/TwodShapes.h"

TwodLfoDispPanel::TwodLfoDispPanel (ModDataHandler* data, int number)
    : unitNumber (number), engineData (data), figureColour (palette->twodLfoColour.brighter (0.1f))
{
    addAndMakeVisible (layers);
    // The plate, cross and figure sit behind the dot, which would otherwise be covered.
    layers.toBack();
    addAndMakeVisible (dot);
    dot.setFill (juce::Colour (0xffd0d0d0));

    // Drawn only: the panel under them takes the clicks.
    layers.setInterceptsMouseClicks (false, false);
    dot.setInterceptsMouseClicks (false, false);

    // Only the slow timer starts here; the dot timer waits until the display is found to be
    // showing and enabled.
    startTimer (activityTimerId, 1000);
}

TwodLfoDispPanel::~TwodLfoDispPanel()
{
    stopTimer (dotTimerId);
    stopTimer (activityTimerId);
    // A DrawableComposite deletes the children it still has when it is destroyed. The plate, cross
    // and figure are members of this class, so they are taken out first.
    layers.removeAllChildren();
}

void TwodLfoDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[5]);
}

void TwodLfoDispPanel::resized()
{
    const float W = static_cast<float> (getWidth()), H = static_cast<float> (getHeight());

    juce::Path platePath;
    platePath.addRoundedRectangle (1.0f, 1.0f, juce::jmax (W - 2.0f, 0.0f), juce::jmax (H - 2.0f, 0.0f), 2.0f);
    plate.setPath (platePath);
    plate.setFill (palette->colours[7]);

    // The inset is 5% of the width, from 1 to 20 pixels, and doubles as the dot's radius. At W =
    // 200 it is 10, so a dot centred on the left edge of the figure area just touches the panel's
    // edge.
    inset = W * 0.05f < 1.0f ? 1.0f : juce::jmin (20.0f, W * 0.05f);
    dotSize = { 0.0f, 0.0f, 2.0f * inset, 2.0f * inset };
    figureArea = { inset, inset, juce::jmax (W - 2.0f * inset, 0.0f), juce::jmax (H - 2.0f * inset, 0.0f) };

    juce::Path axesPath;
    const auto& a = figureArea;
    // Each bar is shifted back by half its thickness, 0.5 for the horizontal one and 0.25 for the
    // vertical one, to centre it.
    axesPath.addRectangle (a.getX(), a.getY() + a.getHeight() * 0.5f - 0.5f, a.getWidth(), 1.0f);
    axesPath.addRectangle (a.getX() + a.getWidth() * 0.5f - 0.25f, a.getY(), 0.5f, a.getHeight());
    axes.setPath (axesPath);
    axes.setFill (juce::Colour (0xff555555));

    layers.removeAllChildren();
    // Children paint in the order they are added: plate, cross, then figure on top.
    for (auto* layer : { &plate, &axes, &figure })
        layers.addAndMakeVisible (layer);

    rebuildShape();
}

juce::Path TwodLfoDispPanel::makeFigure (int figureIndex, juce::Rectangle<float> area, float figureInset, float shape,
                                         float size)
{
    juce::Path line, outline;
    makeTwodShapePath (line, figureIndex, area, figureInset, shape, size);
    // The line is turned into a filled outline whose width is 2% of the height, from 1 to 2
    // pixels: 1.6 at a height of 80, and 2 from 100 up.
    juce::PathStrokeType (juce::jlimit (1.0f, 2.0f, area.getHeight() * 0.02f), juce::PathStrokeType::mitered,
                          juce::PathStrokeType::butt)
        .createStrokedPath (outline, line);
    return outline;
}

void TwodLfoDispPanel::rebuildShape()
{
    juce::Path outline;
    jassert (juce::isPositiveAndBelow (unitNumber, 5));

    if (isEnabled() && engineData != nullptr && juce::isPositiveAndBelow (unitNumber, 5))
    {
        const auto& record = engineData->twodLfoUnits[static_cast<size_t> (unitNumber)];
        outline = makeFigure (record.shape.load(), figureArea, inset, record.shapeParameter.base.load(),
                              record.size.base.load());
    }

    figure.setFill (figureColour);
    // The path is set even when it is empty, which clears the previous figure.
    figure.setPath (outline);
}

void TwodLfoDispPanel::updateDot()
{
    juce::Path ellipse;

    // Computed here on the message thread: one ellipse per tick.
    if (isEnabled() && engineData != nullptr && juce::isPositiveAndBelow (unitNumber, 5))
    {
        const auto& record = engineData->twodLfoUnits[static_cast<size_t> (unitNumber)];
        // Positions from -1 to 1 map onto the figure area, with Y flipped because screen y grows
        // downwards. For X = Y = 0.5, an area of 180 by 180 and an inset of 10, the centre is at
        // (145, 55).
        const float px = (record.displayX.load() * 0.5f + 0.5f) * figureArea.getWidth() + inset;
        const float py = (1.0f - (record.displayY.load() * 0.5f + 0.5f)) * figureArea.getHeight() + inset;
        ellipse.addEllipse (dotSize.withCentre ({ px, py }));
    }

    dot.setPath (ellipse);
}

void TwodLfoDispPanel::updateActive()
{
    active = isShowing() && isEnabled();

    if (active)
    {
        // A running timer is left alone, since starting it again would put off its next tick.
        if (! isTimerRunning (dotTimerId))
            startTimer (dotTimerId, dotMilliseconds);
        if (! isTimerRunning (activityTimerId))
            startTimer (activityTimerId, 1000);
    }
    else
    {
        // The activity timer is not stopped here; it has to notice when the display shows again.
        stopTimer (dotTimerId);
    }
}

void TwodLfoDispPanel::visibilityChanged()
{
    updateActive();
}

void TwodLfoDispPanel::parentHierarchyChanged()
{
    updateActive();
}

void TwodLfoDispPanel::enablementChanged()
{
    updateActive();
    // Figure and dot are both redone now, so they vanish or return without waiting for a tick.
    rebuildShape();
    updateDot();
}

void TwodLfoDispPanel::timerCallback (int timerId)
{
    if (timerId == dotTimerId)
    {
        updateDot();
    }
    else if (timerId == activityTimerId)
    {
        // Catches showing changes that send no notification (the window minimised or restored).
        active = isShowing() && isEnabled();
        if (! active)
            stopTimer (dotTimerId);
        else if (! isTimerRunning (dotTimerId))
            startTimer (dotTimerId, dotMilliseconds);
    }
}
