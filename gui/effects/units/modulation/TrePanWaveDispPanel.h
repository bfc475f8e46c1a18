#pragma once

#include "gui/look/KwGuiPalette.h"

#include <juce_dsp/juce_dsp.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

class FX_TrePanPnl;
class FxDataHandler;

/** The tremolo-pan unit's picture: its modulation signal for both channels over two cycles,
    the chosen waveform bent by Shape, placed by StartPos, one curve shifted by the L-R offset
    and scaled in height by Depth. It polls the unit's record for a change only while showing,
    enabled and its unit not minimised (a one-second watchdog, running while the display is
    in a hierarchy, starts and stops that polling), and rebuilds its curves in paint only
    after a change of size or data. */
class TrePanWaveDispPanel : public juce::Component,
                            public juce::MultiTimer
{
public:
    /** owner gives the Minimize toggle (none: never minimised); fxData the record (none: no
        polling, the initial settings drawn). */
    TrePanWaveDispPanel (FX_TrePanPnl* owner, FxDataHandler* fxData);
    ~TrePanWaveDispPanel() override;

    enum TimerId
    {
        pollTimer,      // looks at the record's change flag
        rebuildTimer,   // turns new data into a rebuild and repaint
        owedPaintTimer, // once, after new data
        watchdogTimer   // starts and stops the two above by visibility
    };

    static constexpr int pollMs = 60, owedPaintMs = 50, watchdogMs = 1000;
    static constexpr int numPoints = 128;
    static constexpr int numWaveforms = 4;

    /** Sine, triangle, falling and rising ramp over one cycle, 128 points each. */
    struct WaveTables
    {
        WaveTables();

        /** The waveform (clamped to 0..3) at a phase in 0..1. */
        float lookup (int waveform, float phase) const noexcept;

        std::array<juce::dsp::LookupTableTransform<float>, numWaveforms> tables;
    };

    /** What the picture shows: the record's base values. */
    struct Settings
    {
        float depth = 1.0f, shape = 0.0f, startPhase = 0.0f, offset = 0.0f;
        int waveform = 0;
    };

    /** The two curves (0 with the L-R offset, 1 without) for a plot rectangle inside a
        component of the given size. Settings are clamped (depth, shape, start and offset to
        0..1, waveform to 0..3) and phases wrap with v - floor(v); each curve spans the plot's
        inner width and a band of max(depth, 0.01) x its inner height centred in it. A plot or
        component without width or height gives empty curves. */
    static std::array<juce::Path, 2> computeCurves (const WaveTables& tables, const Settings& settings,
                                                    juce::Rectangle<float> plot, float componentWidth,
                                                    float componentHeight);

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void timerCallback (int timerId) override;

    /** Copies the record's settings and recomputes both curves; nothing while disabled. */
    void rebuildCurves();

    /** Whether the display should poll now: showing, enabled, its unit not minimised and a
        record to read. */
    bool shouldPoll() const;

    FX_TrePanPnl* const owner;
    FxDataHandler* const fxData;

    // What tests and benchmarks look at.
    std::array<juce::Path, 2> curves;
    juce::Rectangle<float> plot;
    Settings shown;
    bool rebuildPending = true;

private:
    void stopPolling();

    juce::SharedResourcePointer<KwGuiPalette> palette;
    const juce::Colour background;
    const WaveTables waveTables;
    bool newData = false;
    bool repaintOwed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrePanWaveDispPanel)
};
