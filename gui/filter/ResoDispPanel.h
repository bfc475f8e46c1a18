#pragma once

#include "gui/controls/KwGuiBase.h"
#include "gui/controls/DelayedCall.h"

#include <array>

class FilterEngineData;

/** The band-pass page's display: the three bands as bells, each marked with its number, at the
    positions and resonance the band-pass engine publishes, across the page's frequency range.
    The 64 bell shapes (one per resonance step) are computed once; a change of the published
    values only places the current shape three times. It polls the record only while it is
    showing and enabled. */
class ResoDispPanel : public KwGuiBase,
                      public juce::MultiTimer
{
public:
    /** data may be null: the display then keeps its initial values. */
    explicit ResoDispPanel (FilterEngineData* data);
    ~ResoDispPanel() override;

    static constexpr int numShapes = 64;
    static constexpr int numFrequencies = 64;
    static constexpr int pollTimerId = 0, redrawTimerId = 1, activityTimerId = 2;
    static constexpr int pollMilliseconds = 50, activityMilliseconds = 1000, firstBuildMilliseconds = 500;

    /** The bell shapes in a 100 x 100 box and the three number glyphs; built once. */
    void computeResponse();

    /** The three placed, stroked bells with their numbers, from the cached values. */
    juce::Path buildCurve() const;

    /** Makes buildCurve's result the drawn curve. */
    void updateCurve();

    /** The curve is rebuilt at the next redraw tick. */
    void requestRedraw() noexcept { redrawPending = true; }

    /** The shape of a resonance 0..1: one of 64 steps. */
    static int shapeIndexFor (float resonance) noexcept;

    /** The band centre's x for a position 0..1 across the range lo..hi. */
    float bandCentreX (float position, float lo, float hi) const noexcept { return (lo + (hi - lo) * position) * xScale; }

    /** One poll of the record, as the poll timer does while the display is showing and enabled:
        new values, or a new range, ask for a redraw; the same values again do not. */
    void pollRecord();

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void resized() override;
    void timerCallback (int timerId) override;

    bool isPolling() const noexcept { return isTimerRunning (pollTimerId); }
    bool isRedrawPending() const noexcept { return redrawPending; }
    bool hasShapes() const noexcept { return shapesBuilt; }
    int getNumCurveUpdates() const noexcept { return numCurveUpdates; }
    const juce::Path& getShape (int k) const { return shapes[static_cast<size_t> (juce::jlimit (0, numShapes - 1, k))]; }
    const juce::Path& getCurvePath() const { return curve.getPath(); }
    bool isCurveVisible() const noexcept { return curve.isVisible(); }
    juce::Rectangle<float> getBandBox (float centreX) const noexcept;
    juce::Rectangle<float> getLabelBox (float centreX) const noexcept;

    /** Band 1, 2, 3 positions and resonance as last read from the record. */
    std::array<float, 4> getCachedValues() const noexcept { return cached; }

    /** Starts polling while the display is showing and enabled, stops it otherwise; the owner
        calls it when it is itself shown or hidden, which the display does not hear of. */
    void updateActivity();

private:
    void rebuildBackground();
    std::array<float, 4> readRecord() const noexcept;

    std::array<juce::Path, numShapes> shapes;
    std::array<juce::Path, 3> labels;
    bool shapesBuilt = false;

    std::array<float, 4> cached { { 0.33f, 0.5f, 0.66f, 0.0f } };
    bool redrawPending = false;
    int numCurveUpdates = 0;

    juce::Path backgroundRect;
    float xScale = 0.0f;
    float bandY = 0.0f, bandWidth = 0.0f, bandHeight = 0.0f;
    float labelY = 0.0f, labelWidth = 0.0f, labelHeight = 0.0f;

    juce::DrawableComposite background;
    juce::DrawablePath backgroundFill, backgroundOutline;
    juce::DrawablePath curve;

    FilterEngineData* engineData;
    DelayedCall firstBuild;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ResoDispPanel)
};
