#pragma once

#include "gui/controls/KwGuiBase.h"

class ModDataHandler;

/** A scrolling trace of a random unit's output: one point per 55 ms tick, 127 points per sweep
    from the left edge, with a grey centre line while the unit runs bipolar. The trace starts
    at the first change of the published phase, i.e. once the unit has processed audio, and then
    holds the last value while audio stands still. It polls only while showing and enabled. */
class SahDispPanel : public KwGuiBase,
                     public juce::MultiTimer
{
public:
    /** Reads the random unit record at recordIndex (0..3) of engineData. */
    SahDispPanel (ModDataHandler* engineData, int recordIndex);
    ~SahDispPanel() override;

    static constexpr int pollTimerId = 0;
    static constexpr int activityTimerId = 1;
    static constexpr int pollMilliseconds = 55;
    static constexpr float step = 1.0f / 128.0f;

    /** Re-checks showing and enabled: starts polling with a new sweep, or stops it. */
    void updatePolling();

    /** One tick: takes the record's values and extends the trace by one point. */
    void pollEngine();

    /** The frame and, while the unit is bipolar, the centre line. */
    void rebuildBackground();

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

    bool isActive() const noexcept { return active; }
    bool hasTraceStarted() const noexcept { return traceStarted; }
    /** The polyline of the current sweep, before stroking. */
    const juce::Path& getTracePath() const noexcept { return tracePath; }
    int getNumTracePoints() const noexcept { return numPoints; }
    const juce::DrawablePath& getTraceDrawable() const noexcept { return traceShape; }
    const juce::DrawablePath& getCentreLineDrawable() const noexcept { return centreLineShape; }
    juce::Rectangle<float> getPlotArea() const noexcept { return plot; }

protected:
    /** What one tick takes from the engine's record. */
    struct Reading
    {
        float value = 0.0f;
        bool bipolar = false;
        bool fresh = false; // the value is new: the trace starts, or takes it
    };

    /** For displays of other kinds: their own trace fill. */
    SahDispPanel (ModDataHandler* engineData, int recordIndex, juce::Colour traceFill);

    /** The random record: fresh when the published phase changed (a NaN always counts). */
    virtual Reading readRecord();

    ModDataHandler* const engineData;
    const int recordIndex;

private:
    void extendTrace();

    juce::Path tracePath, framePath, centreLinePath;
    juce::Rectangle<float> plot;
    juce::DrawableComposite background;
    juce::DrawablePath frameShape, centreLineShape, traceShape;
    const juce::Colour traceFill;

    float lastPhase = 0.0f;
    float value = 1.0f;
    float position = 0.0f;
    int numPoints = 0;
    bool traceStarted = false;
    bool restart = false;
    bool cachedBipolar = false;
    bool active = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SahDispPanel)
};
