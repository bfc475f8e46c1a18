/*
 * Draws three numbered bells that follow values published in the engine's reso record. The first
 * build prepares unit-sized shapes and digits; after that a poll copies changed values into cached
 * and raises redrawPending, and the next redraw tick has updateCurve place, stroke and join the
 * shapes into one path. A slower activity timer starts and stops the other two timers. Until the
 * first build has run, buildCurve returns an empty path and only the background shows.
 */
#include "gui/filter/ResoDispPanel.h"

#include "base/LogFrequency.h"
#include "dsp/filter/FilterEngineData.h"
#include "gui/controls/FilterPanelStyle.h"
#include "gui/look/KwCLAF_Base.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
// Spreads 64 indices over 0..1 with both ends included: index 63 gives 1. It serves as the step of
// both the frequency axis and the resonance.
constexpr float step = 0.015873017f; // about 1/63
} // namespace

ResoDispPanel::ResoDispPanel (FilterEngineData* data) : engineData (data)
{
    backgroundFill.setFill (juce::Colour (0xff252525));
    backgroundOutline.setFill (juce::Colour (0xff101010));
    curve.setFill (juce::Colour (0xffa8a8a8));

    addAndMakeVisible (background);
    addAndMakeVisible (curve);

    // The display only shows; the page beneath takes no clicks from it either.
    background.setInterceptsMouseClicks (false, false);
    curve.setInterceptsMouseClicks (false, false);

    // Runs for the panel's whole life, since hiding a parent does not call visibilityChanged here;
    // the once-a-second check notices it.
    startTimer (activityTimerId, activityMilliseconds);

    // The 64 magnitude sweeps wait until the editor has settled.
    firstBuild.start (firstBuildMilliseconds, [this]
    {
        computeResponse();
        cached = readRecord();
        if (engineData != nullptr)
            engineData->reso.displayReady = false;
        // If the redraw timer is stopped at this moment, the flag stays set and the curve is built
        // once the timer runs again.
        redrawPending = true;
    });
}

ResoDispPanel::~ResoDispPanel()
{
    // The MultiTimer base is destroyed after this class's members, so the timers are stopped
    // before the members they use go away.
    stopTimer (pollTimerId);
    stopTimer (redrawTimerId);
    stopTimer (activityTimerId);
    // A DrawableComposite deletes the children it still holds when destroyed, but these are
    // members of the panel, so they are taken out first.
    background.removeAllChildren();
}

int ResoDispPanel::shapeIndexFor (float resonance) noexcept
{
    // Truncates to a step: 0.5 gives 32, while 1.0 gives 64 and is limited to 63, the last shape.
    return juce::jlimit (0, numShapes - 1, static_cast<int> (resonance * static_cast<float> (numShapes)));
}

void ResoDispPanel::computeResponse()
{
    std::array<double, numFrequencies> frequencies {};
    for (size_t i = 0; i < frequencies.size(); ++i)
        frequencies[i] = static_cast<double> (logFrequency (static_cast<float> (i) * step, 20.0f, 22000.0f));

    // A band-pass of constant skirt gain at 500 Hz (44.1 kHz): sin (w0) and 2 cos (w0).
    constexpr float sinW0 = 0.07117769f, twoCosW0 = 1.9949274f, b0 = 0.035588846f;
    std::array<double, numFrequencies> magnitudes {};

    for (int k = 0; k < numShapes; ++k)
    {
        // The cap acts on the last shape only, where k * step reaches 1. q thus runs from 0.6 to
        // just under 8 and the division below never meets zero.
        const float r = juce::jmin (static_cast<float> (k) * step, 0.99995f);
        const float q = r * 7.4f + 0.6f;
        const float alpha = sinW0 / (2.0f * q);
        // With b0 at half of sinW0, the gain at the centre is b0 / alpha = q, so the peak grows
        // from 0.6 to about 8 as k rises.
        const juce::dsp::IIR::Coefficients<float> coefficients (b0, 0.0f, -b0, 1.0f + alpha, -twoCosW0, 1.0f - alpha);
        coefficients.getMagnitudeForFrequencyArray (frequencies.data(), magnitudes.data(), frequencies.size(), 44100.0);

        auto& shape = shapes[static_cast<size_t> (k)];
        shape.clear();

        for (size_t i = 0; i < magnitudes.size(); ++i)
        {
            const float y = responseCurveY (magnitudes[i]) * 100.0f;
            const float x = static_cast<float> (i) * step * 100.0f;

            if (i == 0)
                shape.startNewSubPath (x, y);
            else
                shape.lineTo (x, y);
        }
    }

    const juce::Font font (juce::Font (KwCLAF_Base::getEmbeddedTypeface ("Numb2")).withHeight (85.0f));
    for (int j = 0; j < 3; ++j)
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (font, juce::String (j + 1), 0.0f, 0.0f, 100.0f, 100.0f, juce::Justification::centred, 1, 0.5f);
        auto& label = labels[static_cast<size_t> (j)];
        // createPath appends to the path, so a repeated call would stack the digits without this
        // clear.
        label.clear();
        glyphs.createPath (label);
    }

    // Set last, because buildCurve takes this flag to mean that both shapes and labels are filled.
    shapesBuilt = true;
}

juce::Rectangle<float> ResoDispPanel::getBandBox (float centreX) const noexcept
{
    return { centreX - bandWidth * 0.5f, bandY, bandWidth, bandHeight };
}

juce::Rectangle<float> ResoDispPanel::getLabelBox (float centreX) const noexcept
{
    // Offsetting by half of bandWidth centres the label only because resized gives labelWidth the
    // same value, 1.5 * h.
    return { centreX - bandWidth * 0.5f, labelY, labelWidth, labelHeight };
}

juce::Path ResoDispPanel::buildCurve() const
{
    juce::Path result;
    if (! shapesBuilt || bandWidth <= 0.0f || bandHeight <= 0.0f)
        return result;

    const auto& shape = shapes[static_cast<size_t> (shapeIndexFor (cached[3]))];
    const float lo = engineData != nullptr ? engineData->reso.rangeLow.load() : 0.116784f;
    const float hi = engineData != nullptr ? engineData->reso.rangeHigh.load() : 0.8824f;
    const juce::PathStrokeType stroke (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    for (size_t i = 0; i < 3; ++i)
    {
        // Without engine data, the initial position 0.33 gives 0.116784 + 0.765616 * 0.33, about
        // 0.369 of xScale.
        const float centre = bandCentreX (cached[i], lo, hi);
        const auto box = getBandBox (centre);

        // scaleToFit changes the path in place, so a copy is scaled and the prepared shape stays
        // reusable.
        juce::Path placed (shape);
        // Proportions are not kept, so every shape fills the full box height and resonance shows
        // in the bell's form, not its height.
        placed.scaleToFit (box.getX(), box.getY(), box.getWidth(), box.getHeight(), false);

        juce::Path band;
        stroke.createStrokedPath (band, placed);

        if (labelWidth > 0.0f && labelHeight > 0.0f)
        {
            juce::Path label (labels[i]);
            const auto labelBox = getLabelBox (centre);
            label.scaleToFit (labelBox.getX(), labelBox.getY(), labelBox.getWidth(), labelBox.getHeight(), true);
            band.addPath (label);
        }

        result.addPath (band);
    }

    return result;
}

void ResoDispPanel::updateCurve()
{
    // Three path copies and strokes: cheap enough to build here on the message thread.
    ++numCurveUpdates;
    curve.setPath (buildCurve());
}

void ResoDispPanel::resized()
{
    const float w = juce::jmax (static_cast<float> (getWidth()) - 2.0f, 0.0f);
    const float h = juce::jmax (static_cast<float> (getHeight()) - 2.0f, 0.0f);

    backgroundRect.clear();
    if (w > 0.0f && h > 0.0f)
        backgroundRect.addRoundedRectangle (1.0f, 1.0f, w, h, 2.0f);

    xScale = juce::jmax (w - 3.0f, 0.0f);

    // The top 32 percent holds the numbers and the bells start below it. At a height of 102, h is
    // 100, t is 32, bandY is 33 and bandHeight is 71.4, so the bells' feet end at 104.4, cut off
    // by the lower edge.
    const float t = juce::jmin (h, 0.32f * h);
    bandWidth = 1.5f * h;
    bandY = 1.0f + t;
    bandHeight = (h - t) * 1.05f;

    labelWidth = 1.5f * h;
    labelY = 1.0f + 0.2f * t;
    labelHeight = 0.54f * t;

    // buildCurve reads the sizes set above, so this has to come after them.
    updateCurve();
    rebuildBackground();
}

void ResoDispPanel::rebuildBackground()
{
    background.removeAllChildren();

    if (! backgroundRect.isEmpty())
    {
        backgroundFill.setPath (backgroundRect);
        juce::Path outline;
        juce::PathStrokeType (0.5f).createStrokedPath (outline, backgroundRect);
        backgroundOutline.setPath (outline);
    }
    else
    {
        backgroundFill.setPath ({});
        backgroundOutline.setPath ({});
    }

    background.addAndMakeVisible (backgroundFill);
    background.addAndMakeVisible (backgroundOutline);
}

std::array<float, 4> ResoDispPanel::readRecord() const noexcept
{
    // Returning the cached values makes a missing engine look like no change.
    if (engineData == nullptr)
        return cached;

    const auto& r = engineData->reso;
    return { { r.displayBp1.load(), r.displayBp2.load(), r.displayBp3.load(), r.displayReso.load() } };
}

void ResoDispPanel::pollRecord()
{
    if (engineData == nullptr)
        return;

    auto& r = engineData->reso;
    if (! r.displayReady.load() && ! r.displayRangeChanged.load())
        return;

    const auto values = readRecord();
    r.displayReady = false;

    // Equal values end the poll unless the range changed. A new range needs a redraw even then,
    // because buildCurve reads the range from the record and not from cached.
    if (values != cached)
        cached = values;
    else if (! r.displayRangeChanged.load())
        return;

    r.displayRangeChanged = false;
    redrawPending = true;
}

void ResoDispPanel::timerCallback (int timerId)
{
    switch (timerId)
    {
        case pollTimerId:
            if (isEnabled() && getParentComponent() != nullptr && getParentComponent()->isEnabled() && isShowing())
                pollRecord();
            break;

        case redrawTimerId:
            // Changes that arrive between two ticks are merged into one rebuild.
            if (redrawPending)
            {
                redrawPending = false;
                updateCurve();
            }
            break;

        case activityTimerId:
            updateActivity();
            break;

        default:
            break;
    }
}

void ResoDispPanel::updateActivity()
{
    if (isShowing() && isEnabled())
    {
        // Starting a running timer would restart its interval, and this method is called again
        // every second.
        if (! isTimerRunning (pollTimerId))
            startTimer (pollTimerId, pollMilliseconds);
        if (! isTimerRunning (redrawTimerId))
            startTimer (redrawTimerId, pollMilliseconds);
    }
    else
    {
        stopTimer (pollTimerId);
        stopTimer (redrawTimerId);
    }
}

void ResoDispPanel::visibilityChanged()
{
    updateActivity();
}

void ResoDispPanel::parentHierarchyChanged()
{
    updateActivity();
}

void ResoDispPanel::enablementChanged()
{
    // isEnabled is false while any parent is disabled.
    curve.setVisible (isEnabled());
    updateActivity();
}
