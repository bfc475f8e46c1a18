#pragma once

#include "dsp/modulation/LfoWaveTables.h"
#include "gui/controls/KwGuiBase.h"

#include <array>
#include <functional>

class ModDataHandler;

/** The controls' settings that shape the drawn LFO cycle. */
struct LfoShapeSettings
{
    int waveform = 0;
    float phase = 0.0f, offset = 0.5f, level = 1.0f;
    bool bipolar = false, invert = false, squared = false, saturate = false;
};

/** One cycle of an LFO unit's output shape as its panel's controls set it, a zero line while
    the unit runs bipolar, and a dot that runs along the cycle at the phase the engine
    publishes. It polls the unit's record only while it is showing and enabled. */
class LfoWaveDispPanel : public KwGuiBase,
                         public juce::MultiTimer
{
public:
    /** shapeSettings gives the controls' settings (empty: the unit's defaults); engineData the
        published phase and bipolar flag of LFO unit unitIndex. */
    LfoWaveDispPanel (std::function<LfoShapeSettings()> shapeSettings, ModDataHandler* engineData, int unitIndex);
    ~LfoWaveDispPanel() override;

    static constexpr int numPoints = 128;
    static constexpr int pollTimerId = 0;
    static constexpr int activityTimerId = 2;
    static constexpr int redrawTimerId = 3;
    static constexpr int pollMilliseconds = 55;

    /** The background and, while the unit is bipolar, the zero line. */
    void rebuildWaveShape();

    /** The 128 values and the curve from the owner's settings; kept as they are while the plot
        is empty or the display is disabled. */
    void redrawWave();

    /** Redraws the curve 10 ms from now; asking again before then moves it on. */
    void scheduleRedraw() { startTimer (redrawTimerId, 10); }

    /** The values of one cycle (0..1, bottom to top of the plot) for these settings. */
    void computeValues (const LfoShapeSettings& settings, std::array<float, numPoints>& out) const;

    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback (int timerId) override;

    bool isActive() const noexcept { return active; }
    const std::array<float, numPoints>& getValues() const noexcept { return values; }
    juce::Rectangle<float> getPlotArea() const noexcept { return plot; }
    const juce::Path& getZeroLinePath() const { return zeroLineLayer.getPath(); }
    const juce::Path& getDotPath() const { return dot.getPath(); }
    const juce::Path& getWavePath() const { return waveShape.getPath(); }
    int getNumWaveRedraws() const noexcept { return numWaveRedraws; }

private:
    void updateActivity();
    juce::Path buildPositionDot (float phase) const;
    bool readRecord (float& phase, bool& bipolar) const;

    juce::SharedResourcePointer<LfoWaveTables> waveTables;
    juce::Rectangle<float> plot;
    juce::Path backgroundPath, zeroLinePath;
    juce::dsp::LookupTableTransform<float> saturation;
    std::array<float, numPoints> values {};

    juce::DrawableComposite layers;
    juce::DrawablePath backgroundLayer, zeroLineLayer, waveShape, dot;
    float dotRadius = 1.0f;

    const juce::Colour paintColour, backgroundColour, zeroLineColour, waveColour;

    const std::function<LfoShapeSettings()> shapeSettings;
    ModDataHandler* engineData;
    const int unitIndex;

    float lastPhase = 0.0f;
    bool lastBipolar = false;
    bool active = false;
    int numWaveRedraws = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoWaveDispPanel)
};
