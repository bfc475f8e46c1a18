#pragma once

#include "gui/look/KwGuiPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class FxDataHandler;
class KwRackUnitPanelBase;

/** The tilt EQ's response: a fixed logarithmic frequency grid (25 Hz .. 19.9 kHz across,
    +-12.9 dB up and down, 0 dB in the middle), the curve of the linear magnitudes the unit
    publishes (one per point, 0.013 of the width apart) and a handle at the unit's Center
    (across) and Tilt (up and down). A press or drag anywhere moves the panel's Center and
    Tilt knobs there, through the enclosing FxFilterDispOwner. It polls the record only while showing, enabled and its unit is not
    minimised; a watchdog starts and stops that polling. */
class TiltEqDispPanel : public juce::Component,
                        public juce::MultiTimer,
                        public juce::AsyncUpdater
{
public:
    /** owner gives the Minimize toggle (none: never minimised); fxData the record (none: no
        polling, no handle). */
    TiltEqDispPanel (KwRackUnitPanelBase* owner, FxDataHandler* fxData);
    ~TiltEqDispPanel() override;

    enum TimerId
    {
        pollTimer,
        watchdogTimer
    };

    static constexpr int pollMs = 60, watchdogMs = 800;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void enablementChanged() override;
    void timerCallback (int timerId) override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** Writes the last pressed or dragged position into the panel's Center and Tilt knobs. */
    void handleAsyncUpdate() override;

    /** The four grid layers for the current size. */
    void buildGrid();

    /** The curve from the copied magnitudes, run on a tenth of the width past the last point;
        then the handle. */
    void rebuildCurve();

    /** Places the handle at the record's Center and Tilt: a ring, or a disc while hovered or
        pressed. */
    void updateHandlePosition();

    /** Whether the watchdog would poll now. */
    bool shouldPoll() const;

    KwRackUnitPanelBase* const owner;
    FxDataHandler* const fxData;

    // What tests and benchmarks look at.
    std::vector<double> copiedMagnitudes;
    juce::Rectangle<float> handleBounds;
    juce::DrawablePath gridBackground, fineGrid, mainGrid, gridOutline, curve, handle;

private:
    juce::SharedResourcePointer<KwGuiPalette> palette;
    const juce::Colour background;

    juce::Rectangle<float> displayArea;
    float lineThickness = 1.0f;
    bool hovered = false;
    juce::Point<float> pointer;
    juce::Path curvePath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TiltEqDispPanel)
};
