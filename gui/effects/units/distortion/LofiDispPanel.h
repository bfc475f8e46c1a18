#pragma once

#include "gui/look/KwGuiPalette.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

class FX_LofiPnl;
class FxDataHandler;

/** The lo-fi unit's display: one cycle of a test tone as it leaves the unit's sample-rate and
    level reduction, over a fixed grid. It polls the rate and level count the unit publishes
    only while showing, enabled and its unit not minimised (a watchdog starts and stops that
    polling), and draws the curve again only after a change of size, data or enablement. */
class LofiDispPanel : public juce::Component,
                      public juce::MultiTimer
{
public:
    /** owner gives the Minimize toggle (none: never minimised); fxData the record (none: no
        polling). */
    LofiDispPanel (FX_LofiPnl* owner, FxDataHandler* fxData);
    ~LofiDispPanel() override;

    enum TimerId
    {
        pollTimer,
        redrawTimer,
        firstDrawTimer,
        watchdogTimer
    };

    static constexpr int pointCount = 512;
    static constexpr int fullRate = 44100;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void enablementChanged() override;
    void timerCallback (int timerId) override;

    /** The grid lines for the current size. */
    void buildGrid();

    /** The stroked curve of the display's size for the given rate and level count. */
    juce::Path computePath (int points, int sampleRate, int levelCount) const;

    /** The held value 0..1 of each of the points 1..points (0 the top of the box): a new one is
        taken whenever the hold accumulator runs out, and each is a multiple of 1 / (levels / 2). */
    std::vector<float> heldLevels (int points, int sampleRate, int levelCount) const;

    /** How far the hold accumulator (128 a point's worth) runs down per point: 1 at rate 0, 128
        at 44.1 kHz and above, so every point takes a new value there. */
    static int holdStep (int sampleRate) noexcept;

    FX_LofiPnl* const owner;
    FxDataHandler* const fxData;

    // What tests and benchmarks look at.
    juce::DrawablePath grid, curve;
    int storedSampleRate = fullRate;
    int storedLevelCount = 65535;
    bool redrawPending = false;
    bool forcePending = false;

private:
    juce::SharedResourcePointer<KwGuiPalette> palette;
    const juce::Colour background;
    float strokeThickness = 1.0f;
    juce::dsp::LookupTableTransform<float> wave;

    void pollRecord();
    void redraw();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LofiDispPanel)
};
