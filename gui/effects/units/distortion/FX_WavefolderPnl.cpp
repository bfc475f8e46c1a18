/*
 * Draws a sine folded by the drive that the engine publishes. A slow watchdog timer starts and
 * stops a faster poll timer, and a poll that finds a new drive stores it in shownDrive and calls
 * updateFoldCurve. Layouts reach the same method through rebuildCurve, so shownDrive and curveArea
 * together decide what is drawn.
 */
#include "gui/effects/units/distortion/FX_WavefolderPnl.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/parts/FxValueTexts.h"

#include <cmath>

FX_WavefolderPnl::FX_WavefolderPnl (int effectType, FxDataHandler* data)
    : FX_ShaperPanelBase (effectType, data, { "FOLDDIST", ".fxfd", 0.8f, hundredFloorValueText, 0.0f })
{
    // The range covers the gain at drive 1, 7.1 + 0.9 = 8, with a little to spare.
    foldTable.initialise ([] (float v) { return fold (v); }, -8.1f, 8.1f, 128);
    startTimer (watchdogTimer, watchdogMs);
}

FX_WavefolderPnl::~FX_WavefolderPnl()
{
    stopTimer (pollTimer);
    stopTimer (watchdogTimer);
}

float FX_WavefolderPnl::fold (float v)
{
    // Halving gives the triangle a period of 2: v = 1 gives |0.5 - 1| * 2 = 1, v = 2 gives 0 and v
    // = 3 gives 1 again.
    const float half = v / 2.0f;
    const float sign = v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
    return 2.0f * sign * std::abs (half - std::round (half));
}

float FX_WavefolderPnl::readPublishedDrive() const
{
    if (engineData == nullptr)
        return 0.0f;

    const float drive = engineData->wavefolder.displayDrive;
    return std::isfinite (drive) ? drive : 0.0f;
}

void FX_WavefolderPnl::attachToState (juce::ValueTree rackTree, StateBinder* binder)
{
    FX_ShaperPanelBase::attachToState (rackTree, binder);

    if (! unitTree.isValid())
        return;

    // Taken here so the curve need not wait for the watchdog to start the polling.
    shownDrive = readPublishedDrive();
    updateFoldCurve();
}

void FX_WavefolderPnl::updateFoldCurve()
{
    const auto target = targetBox (curveArea);

    if (! canDrawInto (target))
        return;

    if (hasCurve && builtDrive == shownDrive && builtArea == curveArea)
        return;

    // Cheap enough (128 points) to compute here: the message thread would wait for it anyway.
    curve.setPath (computeFoldCurve (curveArea, target));
    builtDrive = shownDrive;
    builtArea = curveArea;
    hasCurve = true;
    ++curveBuilds;
}

juce::Path FX_WavefolderPnl::traceFoldCurve (float drive, const juce::dsp::LookupTableTransform<float>& table,
                                             juce::Rectangle<float> area)
{
    const float gain = drive * 7.1f + 0.9f;
    juce::Path path;
    float t = 0.0f;

    for (int i = 0; i < 128; ++i, t += 1.0f / 127.0f)
    {
        // x runs from -3 to 3, which stays inside the -pi to pi range the fast sine is accurate
        // in. The points span six area widths until fitToBox squeezes them.
        const float x = (t - 0.5f) * 6.0f;
        float v = -gain * juce::dsp::FastMathApproximations::sin (x);
        // An absurd drive overflows to infinity times zero: no table index for that.
        if (std::isnan (v))
            v = 0.0f;
        const juce::Point<float> point (area.getX() + area.getWidth() * x, area.getHeight() * table (v));

        if (i == 0)
            path.startNewSubPath (point);
        else
            path.lineTo (point);
    }

    return path;
}

juce::Path FX_WavefolderPnl::computeFoldCurve (juce::Rectangle<float> area, juce::Rectangle<float> target) const
{
    return strokeOutline (fitToBox (traceFoldCurve (shownDrive, foldTable, area), target), target);
}

void FX_WavefolderPnl::timerCallback (int timerId)
{
    if (timerId == watchdogTimer)
    {
        const bool poll = isShowing() && isEnabled() && ! minimiseButton.getToggleState();

        if (! poll)
            stopTimer (pollTimer);
        else if (! isTimerRunning (pollTimer))
            startTimer (pollTimer, pollMs);
    }
    else if (timerId == pollTimer)
    {
        const float drive = readPublishedDrive();

        if (drive != shownDrive)
        {
            // Stored even if updateFoldCurve then declines to draw, so the next layout uses the
            // latest drive.
            shownDrive = drive;
            updateFoldCurve();
        }
    }
}
