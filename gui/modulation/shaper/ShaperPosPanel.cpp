/*
 * Shows a play position as a bar whose width follows the engine's displayOutput, using two timers.
 * The check timer ticks once a second for the panel's whole life; it calls updateTimerState and
 * sets the bar's visibility from running. The poll timer runs only while the panel is showing and
 * enabled, and rebuilds the path when the value differs from lastPosition.
 */
#include "gui/modulation/shaper/ShaperPosPanel.h"

#include "dsp/modulation/ModDataHandler.h"

ShaperPosPanel::ShaperPosPanel (ModDataHandler* data, int shaperIndexToUse)
    : engineData (data), shaperIndex (shaperIndexToUse), background (palette->colours[7])
{
    jassert (shaperIndex >= 0 && shaperIndex < 4);

    bar.setFill (juce::Colour (0xffa0a0a0));
    bar.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (bar);
    startTimer (checkTimerId, 1000);
}

ShaperPosPanel::~ShaperPosPanel()
{
    stopTimer (pollTimerId);
    stopTimer (checkTimerId);
}

void ShaperPosPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void ShaperPosPanel::resized()
{
    barArea = { 1.0f, 1.0f, juce::jmax (static_cast<float> (getWidth()) - 2.0f, 0.0f),
                juce::jmax (static_cast<float> (getHeight()) - 2.0f, 0.0f) };
}

void ShaperPosPanel::updateTimerState()
{
    running = shouldRun();

    // A poll timer already running is left alone, because starting it again would restart its
    // interval.
    if (! running)
        stopTimer (pollTimerId);
    else if (! isTimerRunning (pollTimerId))
        startTimer (pollTimerId, pollMilliseconds);
}

void ShaperPosPanel::timerCallback (int timerId)
{
    if (timerId == checkTimerId)
    {
        updateTimerState();
        bar.setVisible (running);
        return;
    }

    if (timerId != pollTimerId || engineData == nullptr || shaperIndex < 0 || shaperIndex >= 4)
        return;

    const float position = engineData->shaperUnits[static_cast<size_t> (shaperIndex)].displayOutput.load();
    if (position == lastPosition)
        return;

    lastPosition = position;
    juce::Path path;
    // A panel 100 px wide has a 98 px barArea, so position 0.5 fills 49 px.
    path.addRectangle (1.0f, 1.0f, juce::jmax (barArea.getWidth() * position, 0.0f), barArea.getHeight());
    bar.setPath (path);
    ++numBarBuilds;
}

void ShaperPosPanel::visibilityChanged()
{
    updateTimerState();
}

void ShaperPosPanel::parentHierarchyChanged()
{
    updateTimerState();
}

void ShaperPosPanel::enablementChanged()
{
    updateTimerState();
}
