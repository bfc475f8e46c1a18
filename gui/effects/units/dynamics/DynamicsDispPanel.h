#pragma once

#include "base/RelaxedAtomic.h"
#include "gui/look/KwGuiPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class FX_UnitPanelBase;
class FxDisplayLevels;

/** The common part of the compressor's and the gate's transfer displays: over an eight by eight
    grid, the unit's static curve (input across, output up, both as shares of the plot), dashed
    lines through the threshold point, a dot that follows the unit's level along the curve and
    a narrow bar at the right. The curve follows the panel's Thresh and Ratio knobs (setParams);
    the level and the reduction figure come from the unit's record, polled only while the
    display is showing, enabled and its unit not minimised. The twins differ in the curve, the
    level axis, the level smoothing and what the bar shows. */
class DynamicsDispPanel : public juce::Component,
                          public juce::MultiTimer
{
public:
    ~DynamicsDispPanel() override;

    enum TimerId
    {
        redrawSoonTimer, // one shot after a resize or an enablement change: marker redrawn
        pollTimer,
        markerTimer,     // redraws the dot and the bar when the level or the reduction changed
        settleTimer,     // one shot after construction: the first marker drawn
        watchdogTimer    // starts and stops polling
    };

    static constexpr int pollMs = 60, settleMs = 1500, watchdogMs = 1000, afterResizeMs = 100, afterEnablementMs = 10;

    /** The raw Thresh and Ratio knob values, 0..1 each: rebuilds the curve and the threshold lines. */
    void setParams (float thresholdValue, float ratioValue);

    void paint (juce::Graphics& g) override;
    /** Geometry and grid for the new size; once setParams has run, also the curve and the
        threshold lines. */
    void resized() override;
    void enablementChanged() override;
    void timerCallback (int timerId) override;

    /** Moves the record's queued levels out and derives the new level and reduction. */
    void poll();
    /** The dot and the bar for the current level and reduction; nothing while disabled. */
    void updateLevelMarker();
    /** Whether the watchdog would poll now. */
    bool shouldPoll() const;

    // What tests and benchmarks look at.
    juce::Rectangle<float> plotArea, meterFrame, meterArea;
    float dotSize = 0.0f;
    float lineThickness = 1.0f;
    bool dirty = false;
    float level = 0.0f;
    float reduction = 0.0f;
    std::vector<float> levelSamples;
    float threshold = 1.0f;
    float slope = 1.0f;
    juce::DrawablePath gridPath, curvePath, barPath, thresholdPath, dotPath;

protected:
    /** owner gives the Minimize toggle (none: never minimised); levels and reductionValue are
        the unit's published fields (none: nothing to poll). */
    DynamicsDispPanel (FX_UnitPanelBase* owner, FxDisplayLevels* levels, RelaxedAtomic<float>* reductionValue);

    /** The curve's two segments through the threshold point for threshold a and ratio knob b;
        sets slope. */
    virtual juce::Path buildCurve (float a, float b, juce::Point<float> thresholdPoint) = 0;
    /** The level after a batch whose largest sample is largest, before the silence floor. */
    virtual float nextLevel (float largest, float previous) const = 0;
    /** The level in decibels as a share of the level axis. */
    virtual float levelFraction (float db) const = 0;
    /** The dot's centre for a level share f > 0. */
    virtual juce::Point<float> dotCentre (float f) const = 0;
    /** The bar for a level share f; empty for none. */
    virtual juce::Rectangle<float> barArea (float f) const = 0;

private:
    void buildGrid();
    void rebuildCurve();
    void buildThresholdLines (juce::Point<float> thresholdPoint);

    FX_UnitPanelBase* const owner;
    FxDisplayLevels* const levels;
    RelaxedAtomic<float>* const reductionValue;
    juce::SharedResourcePointer<KwGuiPalette> palette;
    const juce::Colour backgroundColour;

    bool paramsSet = false;
    float ratioKnob = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DynamicsDispPanel)
};
