/*
 * Draws a filter's magnitude response from coefficients the engine publishes and turns mouse
 * positions back into knob values. Three timers carry the data: the watchdog starts or stops the
 * other two, the copy timer takes the coefficients out of the record, and the rebuild timer turns
 * a fresh copy into a path. The newData flag links copying to drawing. Mouse input goes the other
 * way, through lastMouse and an async update to the owner, so the handle is placed from the record
 * and not from the mouse.
 */
#include "gui/effects/parts/FxFilterDispPanel.h"

#include "base/LogFrequency.h"
#include "dsp/effects/model/FxDataHandler.h"
#include "gui/controls/FxFilterDispOwner.h"
#include "gui/controls/FilterPanelStyle.h"
#include "gui/rack/KwRackUnitPanelBase.h"

#include <cmath>
#include <utility>

namespace
{
// The 96 points have 95 gaps between them, so the last point lands at 1, the right edge.
constexpr float gridStep = 1.0f / 95.0f;

// How high 0 dB lies: just above the middle for the biquad and ladder, higher for the
// filter delay's band, whose peak is what matters.
float levelScaleOf (int kind) { return kind == FxFilterDispPanel::filterDelayOwner ? 0.75f : 0.58332f; }
} // namespace

FxFilterDispPanel::FxFilterDispPanel (int kind, FxDataHandler* data) : ownerKind (kind), engineData (data)
{
    // Tabulated once because a rebuild looks up 96 frequencies. The upper limit of 22000 stays
    // below 22050, half of displayRate, beyond which a digital response has no meaning.
    frequencyTable.initialise ([] (float x) { return logFrequency (x, 20.0f, 22000.0f); }, 0.0f, 1.0f, 256);
    frequencies.ensureStorageAllocated (numPoints);
    magnitudes.ensureStorageAllocated (numPoints);

    background = palette->colours[7];
    curveColour = palette->colours[3].brighter (1.9f);

    zeroDbLine.setFill (juce::Colour (0xff555555));
    curve.setFill (curveColour);
    handle.setFill (juce::Colour (0xfffaca55));

    for (auto* drawable : { &zeroDbLine, &curve, &handle })
    {
        // The drawables cover the panel as children, so they must let the mouse through for the
        // panel's own mouse methods to be called.
        drawable->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*drawable);
    }

    // Only the watchdog starts here; it starts the copy and rebuild timers once shouldPoll allows
    // it.
    startTimer (watchdogTimer, watchdogMs);
}

FxFilterDispPanel::~FxFilterDispPanel()
{
    const juce::ScopedLock lock (displayLock);
    cancelPendingUpdate();

    for (const int id : { copyTimer, rebuildTimer, watchdogTimer })
        stopTimer (id);
}

void FxFilterDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (background);
}

void FxFilterDispPanel::resized()
{
    const auto w = static_cast<float> (getWidth()), h = static_cast<float> (getHeight());

    if (ownerKind != filterDelayOwner)
    {
        juce::Path line;
        line.addRectangle (0.0f, h * 0.5f - 0.5f, w, 1.0f);
        zeroDbLine.setPath (line);
    }

    plotArea = { 0.0f, 0.0f, w, h };
    // A height of 60 gives a 1.5 pixel stroke and a 9 pixel handle. The curve is not redrawn here;
    // the next rebuild picks up the new sizes.
    strokeThickness = juce::jlimit (1.0f, 2.0f, 0.025f * h);
    handleSquare = { 0.0f, 0.0f, 0.15f * h, 0.15f * h };
}

void FxFilterDispPanel::enablementChanged()
{
    const bool on = isEnabled();
    curve.setVisible (on);
    handle.setVisible (on);
}

FxFilterDispPanel::RecordView FxFilterDispPanel::readRecord() const
{
    // The view starts with null pointers and stays so without an engine or for an unknown kind,
    // which is why the copy timer tests published before using it.
    RecordView view;

    if (engineData == nullptr)
        return view;

    auto& fx = *engineData;

    switch (ownerKind)
    {
        case biquadOwner:
        {
            const int mode = fx.biquad.mode;
            // Modes 0 to 3 put Q on the vertical axis, other modes the gain.
            view = { &fx.biquad.displayChanged, &fx.biquad.displayCoefficients, fx.biquad.cutoff.base,
                     mode >= 0 && mode <= 3 ? fx.biquad.q.base : fx.biquad.gain.base };
            break;
        }

        case ladderOwner:
            view = { &fx.ladder.displayChanged, &fx.ladder.displayCoefficients, fx.ladder.cutoff.base,
                     fx.ladder.resonance.base };
            break;

        case filterDelayOwner:
            view = { &fx.filterDelay.displayChanged, &fx.filterDelay.displayCoefficients,
                     fx.filterDelay.centreFrequency.base, fx.filterDelay.bandwidth.base };
            break;

        default:
            break;
    }

    return view;
}

bool FxFilterDispPanel::shouldPoll() const
{
    if (engineData == nullptr || ! isShowing() || ! isEnabled())
        return false;

    auto* unit = findParentComponentOfClass<KwRackUnitPanelBase>();
    // A display outside a rack unit has nothing that could be minimised, so it may poll.
    return unit == nullptr || ! unit->minimiseButton.getToggleState();
}

void FxFilterDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case watchdogTimer:
        {
            const bool poll = shouldPoll();
            for (const int id : { copyTimer, rebuildTimer })
            {
                // Running timers are left alone, since starting one again would restart its
                // interval.
                if (! poll)
                    stopTimer (id);
                else if (! isTimerRunning (id))
                    startTimer (id, pollMs);
            }
            break;
        }

        case copyTimer:
        {
            // The flag stays set once the unit has published, so every tick copies again; a
            // copy that a publish kept overlapping keeps the last whole set.
            const auto record = readRecord();
            if (record.published != nullptr && record.published->load()
                && record.coefficients->read (coefficientCopy))
                newData = true;
            break;
        }

        case rebuildTimer:
            // The flag is cleared as it is read, so several copies between two ticks cost one
            // rebuild and a tick without new data costs none.
            if (std::exchange (newData, false))
                rebuildResponsePath();
            break;

        default:
            break;
    }
}

void FxFilterDispPanel::rebuildResponsePath()
{
    const juce::ScopedLock lock (displayLock);

    const auto w = static_cast<float> (juce::jmax (getWidth() - 2, 0));
    const auto h = static_cast<float> (juce::jmax (getHeight() - 2, 0));

    frequencies.clearQuick();
    // The limit keeps the input inside the table's range of 0 to 1 should the last product round
    // above 1.
    for (int i = 0; i < numPoints; ++i)
        frequencies.add (frequencyTable.processSample (juce::jlimit (0.0f, 1.0f, static_cast<float> (i) * gridStep)));

    const auto& c = coefficientCopy;
    // The constructor takes b0, b1, b2, a0, a1, a2 and divides by a0. The initial copy 1, 0, 0, 1,
    // 0, 0 is therefore a flat response at gain 1.
    coefficients = new juce::dsp::IIR::Coefficients<float> (c[0], c[1], c[2], c[3], c[4], c[5]);

    magnitudes.resize (numPoints);
    coefficients->getMagnitudeForFrequencyArray (frequencies.getRawDataPointer(), magnitudes.getRawDataPointer(),
                                                 static_cast<size_t> (numPoints), displayRate);

    const float levelScale = levelScaleOf (ownerKind);
    juce::Path line;
    float s = 0.0f;

    for (int j = 0; j < numPoints; ++j)
    {
        const juce::Point<float> p { w * s, responseCurveY (magnitudes[j], levelScale) * 1.2f * h };

        if (j == 0)
            line.startNewSubPath (p);
        else
            line.lineTo (p);

        s += gridStep;
    }

    juce::Path outline;
    // DrawablePath is given only a fill here, so the line is first converted into the outline of
    // its stroke.
    juce::PathStrokeType (strokeThickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (outline, line, {}, 1.0f);
    curve.setPath (outline);

    updateHandlePosition();
}

void FxFilterDispPanel::updateHandlePosition()
{
    if (plotArea.getWidth() <= 0.0f || plotArea.getHeight() <= 0.0f || engineData == nullptr)
        return;

    const auto record = readRecord();
    const float size = handleSquare.getWidth();
    // Centres the square on the value, with vertical 1 at the top. In a 200 by 80 plot the handle
    // is 12 wide, so values 0.25 and 0.75 put its corner at x 50 - 6 = 44 and y 20 - 6 = 14.
    handleSquare.setPosition (plotArea.getWidth() * record.horizontal - size * 0.5f,
                              plotArea.getHeight() * (1.0f - record.vertical) - size * 0.5f);

    const bool ring = ! isMouseButtonDown() && ! hovered;
    handle.setPath (responseHandlePath (handleSquare, plotArea, strokeThickness, ring));
}

void FxFilterDispPanel::mouseMove (const juce::MouseEvent& e)
{
    const bool inside = handleSquare.contains (e.position);

    // Redraws only when the mouse crosses the handle's border, not on each move.
    if (inside != hovered)
    {
        hovered = inside;
        updateHandlePosition();
    }
}

void FxFilterDispPanel::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    updateHandlePosition();
}

void FxFilterDispPanel::mouseDown (const juce::MouseEvent& e)
{
    lastMouse = e.position;
    // Pending updates merge into one, so a quick run of drags writes only the latest position to
    // the owner.
    triggerAsyncUpdate();
}

void FxFilterDispPanel::mouseDrag (const juce::MouseEvent& e)
{
    lastMouse = e.position;
    triggerAsyncUpdate();
}

void FxFilterDispPanel::mouseUp (const juce::MouseEvent&)
{
    updateHandlePosition();
}

void FxFilterDispPanel::handleAsyncUpdate()
{
    // Both sizes are divisors below, so an empty plot must return first.
    if (plotArea.getWidth() <= 0.0f || plotArea.getHeight() <= 0.0f)
        return;

    if (auto* owner = findParentComponentOfClass<FxFilterDispOwner>())
    {
        // A drag can leave the panel, so both ratios are limited to 0 to 1. The vertical one is
        // flipped: y 60 of 80 gives 1 - 0.75 = 0.25.
        owner->setHorizontalFromDisplay (juce::jlimit (0.0f, 1.0f, lastMouse.x / plotArea.getWidth()));
        owner->setVerticalFromDisplay (1.0f - juce::jlimit (0.0f, 1.0f, lastMouse.y / plotArea.getHeight()));
    }
}
