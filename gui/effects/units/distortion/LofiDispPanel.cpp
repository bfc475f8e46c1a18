/*
 * Shows a test tone after sample-and-hold and level rounding, driven by four timers. pollRecord
 * copies a changed rate and level count from the engine record and sets redrawPending; redraw, on
 * its own timer, consumes that flag and builds the path. Size changes set redrawPending directly,
 * while enablement changes set forcePending, which the next poll turns into a redraw. The watchdog
 * halts both working timers while the display can't be seen or is disabled, and pending flags wait
 * until they run again.
 */
#include "gui/effects/units/distortion/LofiDispPanel.h"

#include "dsp/effects/model/FxDataHandler.h"
#include "gui/effects/units/distortion/FX_LofiPnl.h"

#include <cmath>

namespace
{
constexpr int pollMs = 60, firstDrawMs = 1800, watchdogMs = 1000, runningMs = 50;
constexpr int holdSpan = 128;
} // namespace

// The palette member is declared before background, so it already exists when this initialiser
// reads it.
LofiDispPanel::LofiDispPanel (FX_LofiPnl* ownerPanel, FxDataHandler* data)
    : owner (ownerPanel), fxData (data), background (palette->colours[1])
{
    // One cycle of the test tone, starting at the top: 1 - (0.5 sin (2 pi x) + 0.5).
    wave.initialise ([] (float x) { return 1.0f - (0.5f * std::sin (juce::MathConstants<float>::twoPi * x) + 0.5f); },
                     0.0f, 1.0f, 128);

    curve.setFill (juce::Colour (0xffb0b0b0));

    for (auto* layer : { &grid, &curve })
    {
        layer->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*layer);
    }

    startTimer (pollTimer, pollMs);
    startTimer (redrawTimer, pollMs);
    startTimer (firstDrawTimer, firstDrawMs);
    startTimer (watchdogTimer, watchdogMs);
}

LofiDispPanel::~LofiDispPanel()
{
    for (const int id : { pollTimer, redrawTimer, firstDrawTimer, watchdogTimer })
        stopTimer (id);
}

void LofiDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void LofiDispPanel::resized()
{
    // Two percent of the height: 100 px gives a 2 px line, and from 200 px on it stays at 4.
    strokeThickness = juce::jlimit (1.0f, 4.0f, 0.02f * static_cast<float> (getHeight()));
    redrawPending = true;
    buildGrid();
}

void LofiDispPanel::enablementChanged()
{
    // The record's own flag may be clear at this point, so the force makes pollRecord go on
    // without it.
    forcePending = true;
    curve.setVisible (isEnabled());
}

void LofiDispPanel::buildGrid()
{
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());
    juce::Path lines;

    for (int i = 1; i <= 19; ++i)
    {
        const float x = 0.05f * static_cast<float> (i) * w, y = 0.07f * static_cast<float> (i) * h;
        lines.addLineSegment ({ x, 0.0f, x, h }, 1.0f);
        lines.addLineSegment ({ 0.0f, y, w, y }, 1.0f);
    }

    juce::Path stroked;
    juce::PathStrokeType (0.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (stroked, lines);
    grid.setPath (stroked);

    const auto fill = juce::Colour (0xff222222).brighter (0.12f);
    if (grid.getFill().colour != fill)
        grid.setFill (fill);
}

int LofiDispPanel::holdStep (int sampleRate) noexcept
{
    // Clamped in floating point: a huge rate would overflow the int it becomes.
    const float share = static_cast<float> (sampleRate) * (1.0f / static_cast<float> (fullRate));
    // The share is squared, so the step falls faster than the rate: 22050 Hz gives 0.25 * 127 + 1
    // = 32.75, cut to 32. The lower limit of 1 keeps the accumulator moving.
    return static_cast<int> (juce::jlimit (1.0f, static_cast<float> (holdSpan), share * share * 127.0f + 1.0f));
}

std::vector<float> LofiDispPanel::heldLevels (int points, int sampleRate, int levelCount) const
{
    // At least two levels, so the scale is never below 1 and the division below is defined. Four
    // levels give a scale of 2, and a wave value of 0.7 becomes floor (1.4) / 2 = 0.5.
    const float scale = static_cast<float> (juce::jmax (levelCount, 2)) / 2.0f;
    const int step = holdStep (sampleRate);
    const float k = 1.0f / static_cast<float> (juce::jmax (points - 1, 1));

    std::vector<float> levels;
    levels.reserve (static_cast<size_t> (juce::jmax (points, 0)));
    int accumulator = 0;
    float held = 0.0f;

    for (int i = 1; i <= points; ++i)
    {
        // Starting from 0, the first point always takes a value, so the initial held never gets
        // out. With a step of 32 new values fall on points 1, 4, 8, 12 and so on. Adding holdSpan
        // instead of resetting carries the remainder over, which keeps the average spacing at 128
        // / step.
        accumulator -= step;
        if (accumulator <= 0)
        {
            accumulator += holdSpan;
            // The last point lies just past one cycle; the table clamps its input.
            held = std::floor (wave.processSample (1.0f - static_cast<float> (i) * k) * scale) / scale;
        }
        levels.push_back (held);
    }

    return levels;
}

juce::Path LofiDispPanel::computePath (int points, int sampleRate, int levelCount) const
{
    const float hh = static_cast<float> (juce::jmax (getHeight() - 2, 0));
    const float ww = static_cast<float> (juce::jmax (getWidth() - 2, 0));
    // A tenth of the inner height stays free above and below: a 100 px display has hh = 98, a
    // margin of 9.8 and a box 78.4 px high.
    const float margin = juce::jmax (0.1f * hh, 1.0f);
    const float boxTop = 1.0f + margin, boxHeight = juce::jmax (hh - 2.0f * margin, 0.0f);
    const float k = 1.0f / static_cast<float> (juce::jmax (points - 1, 1));

    juce::Path path;
    // Each point takes three floats in a juce::Path, a marker and two coordinates; the extra three
    // are for the start point.
    path.preallocateSpace (3 * points + 3);
    path.startNewSubPath (1.0f, 0.5f * hh + 1.0f);

    const auto levels = heldLevels (points, sampleRate, levelCount);
    for (size_t i = 0; i < levels.size(); ++i)
        path.lineTo (ww * static_cast<float> (i + 1) * k + 1.0f, hh * levels[i]);

    // With no inner width the path has no width either, and scaling it would divide by zero.
    if (ww > 0.0f)
        path.scaleToFit (1.0f, boxTop, ww, boxHeight, false);

    juce::Path stroked;
    // Stroked after the scaling, so the uneven stretch does not distort the line width.
    juce::PathStrokeType (strokeThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroked, path);
    return stroked;
}

void LofiDispPanel::pollRecord()
{
    if (fxData == nullptr)
        return;

    auto& record = fxData->lofi;
    // The acquire pairs with the unit's release of the flag, so the numbers are the ones it announced.
    const bool fresh = record.displayChanged.exchangeAcquire (false);
    if (! fresh && ! forcePending)
        return;

    // Read after the flag was cleared: a publication that arrives in between sets it again and is
    // picked up by the next poll.
    const int rate = record.displaySampleRate, levels = record.displayLevelCount;
    if (rate != storedSampleRate || levels != storedLevelCount || forcePending)
    {
        storedSampleRate = rate;
        storedLevelCount = levels;
        forcePending = false;
        redrawPending = true;
    }
}

void LofiDispPanel::redraw()
{
    if (! redrawPending)
        return;

    // Cleared even when disabled and nothing is drawn; enabling the panel sets forcePending, which
    // asks for the curve again.
    redrawPending = false;
    // Computed here on the message thread: a task that is awaited at once gains nothing.
    if (isEnabled())
        curve.setPath (computePath (pointCount, storedSampleRate, storedLevelCount));
}

void LofiDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case pollTimer:
            pollRecord();
            break;

        case redrawTimer:
            redraw();
            break;

        case firstDrawTimer:
            // Stopped at its first tick, so it requests a single redraw.
            stopTimer (firstDrawTimer);
            redrawPending = true;
            break;

        case watchdogTimer:
        {
            const bool minimised = owner != nullptr && owner->minimiseButton.getToggleState();
            if (! isShowing() || ! isEnabled() || minimised)
            {
                stopTimer (pollTimer);
                stopTimer (redrawTimer);
            }
            else
            {
                // Running timers are left alone, as starting one again would reset its countdown.
                for (const int id : { pollTimer, redrawTimer })
                    if (! isTimerRunning (id))
                        startTimer (id, runningMs);
            }
            break;
        }

        default:
            break;
    }
}
