/*
 * Draws one LFO cycle from the owner's settings and moves a dot along it at the phase read from
 * the engine. The curve and the dot have separate paths: redrawWave() fills the values and builds
 * the curve, while the poll timer reads the unit's record and places the dot on those same values.
 * A slow timer starts and stops the polling as the panel is shown or hidden, and a third one
 * delays redraws. resized() must have set the plot area before a curve can be built.
 */
#include "gui/modulation/lfo/LfoWaveDispPanel.h"

#include "dsp/modulation/ModDataHandler.h"

LfoWaveDispPanel::LfoWaveDispPanel (std::function<LfoShapeSettings()> settings, ModDataHandler* data, int index)
    : paintColour (palette->colours[5]),
      backgroundColour (palette->colours[7]),
      zeroLineColour (0xff707070),
      waveColour (palette->lfoColour.brighter (0.1f)),
      shapeSettings (std::move (settings)),
      engineData (data),
      unitIndex (index)
{
    // Dividing by tanh(1.5) keeps the ends at -1 and 1, while 0.5 rises to about 0.70. The table
    // spares a tanh call for each drawn point.
    saturation.initialise ([] (float v) { return std::tanh (1.5f * v) / std::tanh (1.5f); }, -1.0f, 1.0f, numPoints);

    layers.addAndMakeVisible (backgroundLayer);
    layers.addAndMakeVisible (zeroLineLayer);
    addAndMakeVisible (layers);
    addAndMakeVisible (waveShape);
    addAndMakeVisible (dot);

    // Drawn only where the mouse has nothing to do with them: the panel takes the clicks.
    for (auto* child : { static_cast<juce::Component*> (&layers), static_cast<juce::Component*> (&waveShape),
                         static_cast<juce::Component*> (&dot) })
        child->setInterceptsMouseClicks (false, false);

    dot.setFill (juce::Colour (0xffc0c0c0));
    waveShape.setFill (backgroundColour);
    waveShape.setStrokeFill (waveColour);
    waveShape.setStrokeThickness (1.5f);

    // This timer runs for the panel's whole life, so polling can start again after it was stopped.
    startTimer (activityTimerId, 1000);
}

LfoWaveDispPanel::~LfoWaveDispPanel()
{
    stopTimer (pollTimerId);
    stopTimer (activityTimerId);
    stopTimer (redrawTimerId);
    // A DrawableComposite deletes its children when it is destroyed. These two are members of the
    // panel, so they must be taken out first or they would be deleted twice.
    layers.removeAllChildren();
}

void LfoWaveDispPanel::paint (juce::Graphics& g)
{
    g.fillAll (paintColour);
}

void LfoWaveDispPanel::resized()
{
    const float W = static_cast<float> (getWidth()), H = static_cast<float> (getHeight());
    const float c = W - juce::jmin (W, 2.0f);
    const float d = juce::jmax (0.0f, c - 2.0f);
    const float f = juce::jmax (0.0f, H - 2.0f);

    backgroundPath.clear();
    backgroundPath.addRoundedRectangle (1.0f, 1.0f, d, f, 2.0f);

    const float ix = juce::jmax (c * 0.02f, 1.0f);
    const float iy = juce::jmax (H * 0.12f, 1.0f);
    // A panel of 202 by 100 gives c 200, ix 4 and iy 12, hence a plot of 192 by 76 and a dot
    // radius of 7.6.
    plot = { ix, iy, juce::jmax (0.0f, c - 2.0f * ix), juce::jmax (0.0f, H - 2.0f * iy) };
    dotRadius = juce::jlimit (1.0f, 20.0f, plot.getHeight() * 0.1f);

    zeroLinePath.clear();
    // The background's middle lies at 1 + f / 2, so a line one pixel high starts half a pixel
    // above it.
    zeroLinePath.addRectangle (1.0f, f * 0.5f + 0.5f, d, 1.0f);

    rebuildWaveShape();
    redrawWave();
}

bool LfoWaveDispPanel::readRecord (float& phase, bool& bipolar) const
{
    jassert (juce::isPositiveAndBelow (unitIndex, 9));
    // Valid units are 0 to 8. On failure the outputs stay untouched, so callers must initialise
    // them.
    if (engineData == nullptr || ! juce::isPositiveAndBelow (unitIndex, 9))
        return false;

    const auto& record = engineData->lfoUnits[static_cast<size_t> (unitIndex)];
    phase = record.displayPhase.load();
    bipolar = record.bipolar.load();
    return true;
}

void LfoWaveDispPanel::rebuildWaveShape()
{
    layers.removeAllChildren();

    if (! backgroundPath.isEmpty())
    {
        float phase = 0.0f;
        bool bipolar = false;
        readRecord (phase, bipolar);

        backgroundLayer.setFill (backgroundColour);
        backgroundLayer.setPath (backgroundPath);
        zeroLineLayer.setFill (zeroLineColour);
        // An empty path is how the zero line is hidden while the unit is not bipolar.
        zeroLineLayer.setPath (bipolar ? zeroLinePath : juce::Path());
    }

    layers.addAndMakeVisible (backgroundLayer);
    layers.addAndMakeVisible (zeroLineLayer);
}

void LfoWaveDispPanel::computeValues (const LfoShapeSettings& s, std::array<float, numPoints>& out) const
{
    const auto& table = waveTables->tables[static_cast<size_t> (juce::jlimit (0, 7, s.waveform))];
    // Recentres a bipolar curve after scaling: level 0.5 gives b 0.25, so values of 0..1 land in
    // 0.25..0.75.
    const float b = s.bipolar ? (1.0f - s.level) * 0.5f : 0.0f;
    const float w = (s.offset - 0.5f) * 2.0f;
    float m = 0.0f;

    for (int i = 0; i < numPoints; ++i)
    {
        // Wraps the start phase round the cycle: 0.75 + 0.5 reads the table at 0.25.
        const float a = std::fmod (s.phase + m, 1.0f);
        float v = table.processSample (a);

        // The order of the three steps shapes the result: 0.2 inverted and then squared is 0.64,
        // the other way round it would be 0.96.
        if (s.invert)
            v = 1.0f - v;
        if (s.squared)
            v = v * v;
        if (s.saturate)
            v = saturation.processSample (v);

        // With v 0.8, offset 0.6, level 0.5 and bipolar on, w is 0.2 and the result is 1.0 * 0.5 +
        // 0.25 = 0.75.
        out[static_cast<size_t> (i)] = juce::jlimit (0.0f, 1.0f, (v + w) * s.level + b);
        // The step is about 1 / 127, so the last of the 128 points lands at the end of the cycle.
        m = juce::jmin (m + 0.007874f, 1.0f);
    }
}

void LfoWaveDispPanel::redrawWave()
{
    if (plot.getWidth() <= 0.0f || ! isEnabled())
        return;

    ++numWaveRedraws;
    computeValues (shapeSettings != nullptr ? shapeSettings() : LfoShapeSettings {}, values);

    juce::Path line;
    float m = 0.0f;

    for (int i = 0; i < numPoints; ++i)
    {
        const juce::Point<float> p (plot.getX() + plot.getWidth() * m,
                                    plot.getY() + (1.0f - values[static_cast<size_t> (i)]) * plot.getHeight());
        if (i == 0)
            line.startNewSubPath (p);
        else
            line.lineTo (p);

        m = juce::jmin (m + 0.007874f, 1.0f);
    }

    juce::Path outline;
    // waveShape also fills its path, and filling an open curve would close it from end to end. A
    // thin outline of the line avoids that.
    juce::PathStrokeType (1.0f).createStrokedPath (outline, line);
    waveShape.setPath (outline);
}

juce::Path LfoWaveDispPanel::buildPositionDot (float phase) const
{
    // Phase 0.5 picks value 64, and phase 1.0 would give 128, so it is capped at 127. The caller
    // must rule out negative phases.
    const int i = juce::jmin (static_cast<int> (phase * static_cast<float> (numPoints)), numPoints - 1);
    const juce::Point<float> centre (plot.getX() + phase * plot.getWidth(),
                                     plot.getY() + (1.0f - values[static_cast<size_t> (i)]) * plot.getHeight());
    juce::Path circle;
    circle.addCentredArc (centre.x, centre.y, dotRadius, dotRadius, 0.0f, 0.0f, juce::MathConstants<float>::twoPi, true);
    circle.closeSubPath();
    return circle;
}

void LfoWaveDispPanel::updateActivity()
{
    active = isShowing() && isEnabled();
    waveShape.setVisible (active);
    dot.setVisible (active);

    if (active)
    {
        if (! isTimerRunning (pollTimerId))
            startTimer (pollTimerId, pollMilliseconds);
        // Redraws asked for while disabled were dropped, so the curve is brought up to date here.
        redrawWave();
    }
    else
    {
        stopTimer (pollTimerId);
    }
}

void LfoWaveDispPanel::visibilityChanged()
{
    updateActivity();
}

void LfoWaveDispPanel::parentHierarchyChanged()
{
    updateActivity();
}

void LfoWaveDispPanel::enablementChanged()
{
    updateActivity();
}

void LfoWaveDispPanel::timerCallback (int timerId)
{
    if (timerId == pollTimerId)
    {
        float phase = 0.0f;
        bool bipolar = false;
        // An unchanged phase ends the poll early and spares rebuilding the dot.
        if (! readRecord (phase, bipolar) || (phase == lastPhase && ! std::isnan (phase)))
            return;

        lastPhase = phase;

        if (bipolar != lastBipolar)
        {
            rebuildWaveShape();
            lastBipolar = bipolar;
        }

        // A phase that is no number draws no dot, as a negative one does.
        dot.setPath (phase >= 0.0f ? buildPositionDot (phase) : juce::Path());
    }
    else if (timerId == activityTimerId)
    {
        // Hiding a parent triggers none of the three callbacks above, so the state is checked here
        // once a second.
        if (isShowing() && isEnabled())
        {
            if (! isTimerRunning (pollTimerId))
                startTimer (pollTimerId, pollMilliseconds);
        }
        else
        {
            stopTimer (pollTimerId);
        }
    }
    else if (timerId == redrawTimerId)
    {
        // Timers repeat until stopped, so this makes the delayed redraw happen once.
        stopTimer (redrawTimerId);
        redrawWave();
    }
}
