/*
 * Draws a filter's magnitude response as a curve and a draggable handle for its cutoff and
 * resonance. Coefficients arrive from the shared engine data through copyPublished, or directly
 * through setCoefficientList, and either way raise the recompute flag. A timer later takes that
 * flag and rebuilds the curve, so several requests between two ticks cost one rebuild. Mouse input
 * goes the other way: positions are stored, passed to the owning FxFilterDispOwner in an async
 * update, and the handle is placed from the engine's base values. The copy and recompute timers
 * run while the panel is showing and enabled, under the watch of a slower one.
 */
#include "gui/filter/Filter_SvfDispPanel.h"

#include "dsp/filter/FilterEngineData.h"
#include "gui/controls/FxFilterDispOwner.h"
#include "gui/controls/FilterPanelStyle.h"
#include "gui/filter/SvfDispBgPanel.h"

#include <cmath>

namespace
{
// 79 steps add up to 0.999998, so 80 points would span the full width without passing 1.
constexpr float frequencyStep = 0.0126582f; // about 1 / 79
} // namespace

Filter_SvfDispPanel::Filter_SvfDispPanel (FilterEngineData* displayData)
    : data (displayData), coefficients (new juce::dsp::IIR::Coefficients<float> (1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f))
{
    frequencies.reserve (numPoints);
    shares.reserve (numPoints);
    magnitudes.reserve (numPoints);
    secondMagnitudes.reserve (numPoints);
    points.reserve (numPoints);

    curve.setFill (juce::Colour (0xffe4e4e4));
    handle.setFill (juce::Colour (0xfffaca55));
    for (auto* path : { &curve, &handle })
    {
        path->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*path);
    }

    // Hiding an ancestor does not call this component's visibilityChanged, so a slow poll catches
    // what the callbacks miss.
    startTimer (activityTimer, 600);
    // This copy does not look at svfResponseReady, so it takes what the engine data holds even if
    // the flag was never raised.
    firstCopy.start (500, [this] { copyPublished(); });
}

Filter_SvfDispPanel::~Filter_SvfDispPanel()
{
    const juce::ScopedLock lock (displayLock);
    // An AsyncUpdater must not be destroyed with an update still pending, and a mouse press may
    // have just queued one.
    cancelPendingUpdate();
    stopTimer (copyTimer);
    stopTimer (recomputeTimer);
    stopTimer (activityTimer);
}

void Filter_SvfDispPanel::requestRecompute()
{
    const juce::ScopedLock lock (displayLock);
    recompute = true;
}

bool Filter_SvfDispPanel::isRecomputePending() const
{
    const juce::ScopedLock lock (displayLock);
    return recompute;
}

void Filter_SvfDispPanel::setCoefficientList (std::vector<float> list, double rate)
{
    coefficientCopy = std::move (list);
    coefficientRate = rate;
    requestRecompute();
}

void Filter_SvfDispPanel::copyPublished()
{
    if (data == nullptr)
        return;

    coefficientCopy.assign (data->svfResponse.size(), 0.0f);
    for (size_t i = 0; i < coefficientCopy.size(); ++i)
        coefficientCopy[i] = data->svfResponse[i].load();
    coefficientRate = data->svfResponseRate;
    data->svfResponseReady = false;
    requestRecompute();
}

void Filter_SvfDispPanel::computeResponse()
{
    const juce::ScopedLock lock (displayLock);

    const auto w = static_cast<float> (juce::jmax (getWidth() - 2, 0));
    const auto h = static_cast<float> (juce::jmax (getHeight() - 2, 0));
    // One filter section needs six values. With fewer, the previous curve stays and the handle is
    // not moved either.
    if (coefficientCopy.size() < 6)
        return;

    // The curve's points lie on the grid's own axis, so its corner sits on the grid line of the
    // frequency the cutoff's text shows; above the rate's Nyquist frequency nothing is drawn higher.
    shares.clear();
    frequencies.clear();
    float t = 0.0f;
    for (int j = 0; j < numPoints; ++j)
    {
        shares.push_back (t);
        // The magnitude call expects frequencies up to half the rate. At 44100 Hz the cap is 21609
        // Hz, so points further right repeat the value found there.
        frequencies.push_back (juce::jmin (static_cast<double> (SvfDispBgPanel::frequencyAtShare (t)), 0.49 * coefficientRate));
        t += frequencyStep;
    }

    // Values 0 to 5 are the first section and 6 to 11 the second; a list of 6 to 11 values has
    // just the first. Within a section the order is JUCE's b0, b1, b2, a0, a1, a2.
    const int sets = coefficientCopy.size() < 12 ? 1 : 2;
    for (int set = 0; set < sets; ++set)
    {
        const auto* c = coefficientCopy.data() + set * 6;
        coefficients = new juce::dsp::IIR::Coefficients<float> (c[0], c[1], c[2], c[3], c[4], c[5]);

        auto& target = set == 0 ? magnitudes : secondMagnitudes;
        target.resize (numPoints);
        coefficients->getMagnitudeForFrequencyArray (frequencies.data(), target.data(), numPoints, coefficientRate);
    }

    // Two sections are shown as the mean of their linear magnitudes, not as a product or a mean in
    // decibels: 1.0 and 0.5 give 0.75.
    if (sets == 2)
        for (size_t j = 0; j < magnitudes.size(); ++j)
            magnitudes[j] = (magnitudes[j] + secondMagnitudes[j]) * 0.5;

    points.clear();
    juce::Path line;
    for (size_t j = 0; j < static_cast<size_t> (numPoints); ++j)
    {
        // The y value is not clamped: with h = 100 a responseCurveY of 0.5 lands at 60, and
        // anything above about 0.833 falls below h.
        const juce::Point<float> p { shares[j] * w, responseCurveY (magnitudes[j]) * 1.2f * h };
        points.push_back (p);
        if (j == 0)
            line.startNewSubPath (p);
        else
            line.lineTo (p);
    }

    // A DrawablePath fills its path, so the open line is first turned into the outline of a
    // stroke; the rounding then works on that outline.
    juce::Path stroked;
    juce::PathStrokeType (strokeWidth, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (stroked, line);
    curve.setPath (stroked.createPathWithRoundedCorners (16.0f));

    placeHandle();
}

void Filter_SvfDispPanel::placeHandle()
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f || data == nullptr)
        return;

    const auto c = data->svf.cutoff.base.load();
    const auto r = data->svf.reso.base.load();
    // The handle is centred on the values, with resonance growing upwards: in a 200 x 100 area,
    // cutoff 0.25 and resonance 0.8 put its centre at (50, 20).
    handleRect.setPosition (area.getWidth() * c - handleRect.getWidth() * 0.5f,
                            (1.0f - r) * area.getHeight() - handleRect.getHeight() * 0.5f);

    handleIsRing = ! isMouseButtonDown() && ! hovered;
    handle.setPath (responseHandlePath (handleRect, area, strokeWidth, handleIsRing));
}

void Filter_SvfDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const auto p = e.position;
    // Left and top edges count as inside, right and bottom do not. The path is rebuilt on a change
    // of hover state, not on each move.
    const bool inside = p.x >= handleRect.getX() && p.y >= handleRect.getY() && p.x < handleRect.getRight()
                        && p.y < handleRect.getBottom();
    if (inside != hovered)
    {
        hovered = inside;
        placeHandle();
    }
}

void Filter_SvfDispPanel::mouseEnter (const juce::MouseEvent&) {}

void Filter_SvfDispPanel::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    placeHandle();
}

void Filter_SvfDispPanel::mouseDown (const juce::MouseEvent& e)
{
    lastMouse = e.getPosition().toFloat();
    // Moves that arrive before the update runs are merged, so the owner gets the latest position.
    // The handle is not moved here.
    triggerAsyncUpdate();
}

void Filter_SvfDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    lastMouse = e.getPosition().toFloat();
    triggerAsyncUpdate();
}

void Filter_SvfDispPanel::mouseUp (const juce::MouseEvent&)
{
    // The button already counts as released here, so the handle becomes a ring again unless the
    // pointer is over it.
    placeHandle();
}

void Filter_SvfDispPanel::handleAsyncUpdate()
{
    if (area.getWidth() <= 0.0f || area.getHeight() <= 0.0f)
        return;

    if (auto* owner = findParentComponentOfClass<FxFilterDispOwner>())
    {
        owner->setHorizontalFromDisplay (juce::jlimit (0.0f, 1.0f, lastMouse.x / area.getWidth()));
        // The inverse of placeHandle: in a 200 x 100 area, a mouse at (50, 25) sends 0.25 and
        // 0.75. Dragging outside the panel holds the value at 0 or 1.
        owner->setVerticalFromDisplay (1.0f - juce::jlimit (0.0f, 1.0f, lastMouse.y / area.getHeight()));
    }
}

void Filter_SvfDispPanel::enablementChanged()
{
    const bool on = isEnabled();
    curve.setVisible (on);
    handle.setVisible (on);
    checkActivity();
}

void Filter_SvfDispPanel::visibilityChanged()
{
    checkActivity();
}

void Filter_SvfDispPanel::parentHierarchyChanged()
{
    checkActivity();
}

void Filter_SvfDispPanel::resized()
{
    area = getLocalBounds().toFloat();
    strokeWidth = juce::jlimit (1.0f, 1.5f, static_cast<float> (getHeight()) * 0.007f);
    const auto size = static_cast<float> (getHeight()) * 0.1f;
    handleRect.setSize (size, size);
    // Both the curve and the handle depend on the size, but they are rebuilt at the next recompute
    // tick, so a run of resizes stays cheap.
    requestRecompute();
}

void Filter_SvfDispPanel::checkActivity()
{
    if (isShowing() && isEnabled())
    {
        // Starting a running timer would restart its interval, hence the check. A request raised
        // while the panel is hidden stays set and is served once it shows again.
        for (const int id : { copyTimer, recomputeTimer })
            if (! isTimerRunning (id))
                startTimer (id, 40);
    }
    else
    {
        for (const int id : { copyTimer, recomputeTimer })
            if (isTimerRunning (id))
                stopTimer (id);
    }
}

void Filter_SvfDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case copyTimer:
            if (data != nullptr && data->svfResponseReady.load())
                copyPublished();
            break;

        case recomputeTimer:
        {
            bool due = false;
            {
                const juce::ScopedLock lock (displayLock);
                // The flag is cleared before the work starts, so a request made afterwards is kept
                // for the next tick. The lock is released here and computeResponse takes it again
                // itself.
                due = std::exchange (recompute, false);
            }
            if (due)
                computeResponse();
            break;
        }

        case activityTimer:
            checkActivity();
            break;

        default:
            break;
    }
}
