#include "gui/effects/units/modulation/TrePanWaveDispPanel.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/modulation/FX_TrePanPnl.h"

#include <cmath>

namespace
{
// fmod would be negative for a negative phase and read below the tables.
float frac (float v) noexcept
{
    return v - std::floor (v);
}

float unitClamped (float v) noexcept
{
    return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
}

// 126/127 in single precision: the ramps jump one table step after the start.
constexpr float rampShift = 0.992126f;

const juce::Colour backCurveColour (0xff909090), frontCurveColour (0xffe0e0e0);
} // namespace

TrePanWaveDispPanel::WaveTables::WaveTables()
{
    using Function = float (*) (float);
    const Function functions[numWaveforms] {
        [] (float x) { return -std::sin (juce::MathConstants<float>::twoPi * (x - 0.5f)); },
        [] (float x) { return 1.0f - 4.0f * std::abs (frac (x) - 0.5f); },
        [] (float x) { return 1.0f - 2.0f * frac (x + rampShift); },
        [] (float x) { return 1.0f - 2.0f * frac (1.0f - x + rampShift); },
    };

    for (size_t i = 0; i < tables.size(); ++i)
        tables[i].initialise (functions[i], 0.0f, 1.0f, numPoints);
}

float TrePanWaveDispPanel::WaveTables::lookup (int waveform, float phase) const noexcept
{
    return tables[static_cast<size_t> (juce::jlimit (0, numWaveforms - 1, waveform))].processSample (phase);
}

std::array<juce::Path, 2> TrePanWaveDispPanel::computeCurves (const WaveTables& tables, const Settings& s,
                                                              juce::Rectangle<float> plotArea, float componentWidth,
                                                              float componentHeight)
{
    std::array<juce::Path, 2> result;

    const float iw = juce::jmax (plotArea.getWidth() - 2.0f, 0.0f);
    const float ih = juce::jmax (plotArea.getHeight() - 2.0f, 0.0f);

    // Scaling a curve of no width or height to fit would divide by zero.
    if (! (iw > 0.0f && ih > 0.0f && componentWidth > 0.0f && componentHeight > 0.0f))
        return result;

    const float depth = juce::jmax (unitClamped (s.depth), 0.01f);
    const float bandHeight = depth * ih;
    const float bandTop = plotArea.getY() + 1.0f + (1.0f - depth) * 0.5f * ih;

    // Shape bends the curve toward a square; clamped, the denominator stays at 0.01 or more.
    const float k = -0.99f * unitClamped (s.shape);
    const float start = unitClamped (s.startPhase);
    const int waveform = juce::jlimit (0, numWaveforms - 1, s.waveform);

    for (size_t c = 0; c < result.size(); ++c)
    {
        const float offset = c == 0 ? unitClamped (s.offset) : 0.0f;
        auto& path = result[c];
        path.preallocateSpace (640);

        for (int j = 0; j < numPoints; ++j)
        {
            const float u = static_cast<float> (j) * 0.007874016f;
            const float v = tables.lookup (waveform, frac (2.0f * u + start + offset));
            const float w = v * (1.0f - k) / (1.0f + k * (1.0f - 2.0f * std::abs (v)));
            const juce::Point<float> point (u * componentWidth, -componentHeight * w);

            if (j == 0)
                path.startNewSubPath (point);
            else
                path.lineTo (point);
        }

        const auto bounds = path.getBounds();
        if (! (bounds.getWidth() > 0.0f && bounds.getHeight() > 0.0f))
        {
            path.clear();
            continue;
        }

        path.scaleToFit (plotArea.getX() + 1.0f, bandTop, iw, bandHeight, false);
    }

    return result;
}

TrePanWaveDispPanel::TrePanWaveDispPanel (FX_TrePanPnl* ownerPanel, FxDataHandler* data)
    : owner (ownerPanel), fxData (data), background (palette->colours[7])
{
    setInterceptsMouseClicks (false, false);
}

TrePanWaveDispPanel::~TrePanWaveDispPanel()
{
    for (int id : { pollTimer, rebuildTimer, owedPaintTimer, watchdogTimer })
        stopTimer (id);
}

void TrePanWaveDispPanel::resized()
{
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    const float margin = 0.12f * h;
    plot = { 2.0f, margin, juce::jmax (w - 4.0f, 0.0f), juce::jmax (h - 2.0f * margin, 0.0f) };
    rebuildPending = true;
}

void TrePanWaveDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);

    if (! isEnabled())
        return;

    // A disabled display keeps its rebuild owed: a resize meanwhile is drawn once enabled.
    if (rebuildPending)
        rebuildCurves();

    const juce::PathStrokeType stroke (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
    const juce::Colour colours[] { backCurveColour, frontCurveColour };

    // The curve without the offset goes on top.
    for (size_t c = 0; c < curves.size(); ++c)
    {
        if (curves[c].isEmpty())
            continue;

        g.setColour (colours[c]);
        g.strokePath (curves[c], stroke);
    }

    rebuildPending = false;
}

void TrePanWaveDispPanel::enablementChanged()
{
    // Nothing else repaints the display when the rack's power returns.
    repaint();
}

void TrePanWaveDispPanel::rebuildCurves()
{
    if (! isEnabled())
        return;

    if (fxData != nullptr)
    {
        const auto& record = fxData->tremoloPan;
        shown = { record.depth.base, record.shape.base, record.startPhase.base, record.stereoOffset.base,
                  record.waveform };
    }

    curves = computeCurves (waveTables, shown, plot, static_cast<float> (getWidth()), static_cast<float> (getHeight()));
}

bool TrePanWaveDispPanel::shouldPoll() const
{
    const bool minimised = owner != nullptr && owner->minimiseButton.getToggleState();
    return fxData != nullptr && isShowing() && isEnabled() && ! minimised;
}

void TrePanWaveDispPanel::stopPolling()
{
    for (int id : { pollTimer, rebuildTimer, owedPaintTimer })
        stopTimer (id);
}

void TrePanWaveDispPanel::parentHierarchyChanged()
{
    if (getParentComponent() == nullptr)
    {
        // Out of every hierarchy: nothing to draw, nothing to watch. A return draws afresh.
        for (auto& curve : curves)
            curve.clear();
        rebuildPending = true;
        stopPolling();
        stopTimer (watchdogTimer);
        return;
    }

    // A hidden display must notice when it shows again, which no hierarchy change tells it:
    // the watchdog runs for as long as the display has a parent.
    if (! isTimerRunning (watchdogTimer))
        startTimer (watchdogTimer, watchdogMs);

    if (shouldPoll())
    {
        startTimer (pollTimer, pollMs);
        startTimer (rebuildTimer, pollMs);
    }
    else
    {
        stopPolling();
    }
}

void TrePanWaveDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case pollTimer:
            // Taken in one step: the unit may raise the flag again from the audio thread.
            if (fxData != nullptr && fxData->tremoloPan.displayChanged.exchange (false))
            {
                newData = true;
                repaintOwed = true;
                startTimer (owedPaintTimer, owedPaintMs);
            }
            break;

        case rebuildTimer:
            if (newData)
            {
                newData = false;
                rebuildPending = true;
                repaint();
            }
            break;

        case owedPaintTimer:
            stopTimer (owedPaintTimer);
            if (repaintOwed)
            {
                repaintOwed = false;
                repaint();
            }
            break;

        case watchdogTimer:
            if (shouldPoll())
            {
                if (! isTimerRunning (pollTimer))
                    startTimer (pollTimer, pollMs);
                if (! isTimerRunning (rebuildTimer))
                    startTimer (rebuildTimer, pollMs);
            }
            else
            {
                stopPolling();
            }
            break;

        default:
            break;
    }
}
