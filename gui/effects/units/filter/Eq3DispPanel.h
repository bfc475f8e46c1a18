#pragma once

#include "gui/controls/KwGuiBase.h"
#include "gui/effects/units/filter/EqBandHandleOwner.h"

#include <array>
#include <vector>

class EqBandHandle;
class FxDataHandler;
class KwRackUnitPanelBase;

/** The three-band EQ's response: a fixed logarithmic frequency grid (25 Hz .. 19.9 kHz across,
    +-10.9 dB up and down) and the curve of the linear magnitudes the EQ unit publishes, one
    per point at 0.013 of the width apart. It polls the unit's record only while it is showing,
    enabled and its unit is not minimised; a watchdog timer starts and stops that polling.

    It also carries the drag path of band handles, which register themselves when pressed; the
    EQ panel creates none, so that path only runs when someone adds a handle. A drag moves the
    handle and its normalised centre, and writes nothing into the unit. */
class Eq3DispPanel : public KwGuiBase,
                     public juce::MultiTimer,
                     public EqBandHandleOwner
{
public:
    /** owner gives the Minimize toggle (none: never minimised); engineData the published
        response (none: no polling). */
    Eq3DispPanel (KwRackUnitPanelBase* owner, FxDataHandler* engineData);
    ~Eq3DispPanel() override;

    static constexpr int pollTimerId = 0;
    static constexpr int watchdogTimerId = 1;
    static constexpr int handleTimerId = 3;
    static constexpr int pollMilliseconds = 60;
    static constexpr int watchdogMilliseconds = 800;
    static constexpr int numGridLayers = 5;

    /** The five grid layers for the current size. */
    void rebuildGrid();

    /** The curve from the copied magnitudes: +10.9 dB at the top, 0 dB in the middle, -10.9 dB
        at the bottom, anything at or below -100 dB at -100 dB; then one more segment a tenth of
        the width to the right, and the whole stroked. */
    void rebuildCurve();

    /** A moved handle's normalised centre from its place in the inner area. */
    void handleDragged();

    /** A pressed handle and its band, for the press that follows. */
    void registerHandle (EqBandHandle* handle, int band);

    /** Registers the pressed handle with its band and starts dragging it. */
    void bandHandlePressed (EqBandHandle& handle, const juce::MouseEvent& e) override;

    void resized() override;
    void paint (juce::Graphics& g) override;
    void enablementChanged() override;
    void timerCallback (int timerId) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** Whether the watchdog would poll now. */
    bool shouldPoll() const;

    const std::vector<double>& getCopiedMagnitudes() const noexcept { return copiedMagnitudes; }
    const juce::Path& getCurvePath() const { return curve.getPath(); }
    const juce::DrawablePath& getCurveLayer() const noexcept { return curve; }
    const juce::DrawablePath& getGridLayer (int index) const { return grid[static_cast<size_t> (index)]; }
    juce::Rectangle<int> getInnerArea() const noexcept { return innerArea; }
    float getCurveThickness() const noexcept { return curveThickness; }
    int getDraggedBand() const noexcept { return draggedBand; }
    EqBandHandle* getRegisteredHandle() const noexcept;
    juce::Point<float> getLastHandlePosition() const noexcept { return lastHandlePosition; }

private:
    KwRackUnitPanelBase* const owner;
    FxDataHandler* const engineData;
    const juce::Colour background;

    juce::Rectangle<int> innerArea;
    float curveThickness = 1.0f;

    std::array<juce::DrawablePath, numGridLayers> grid;
    juce::DrawablePath curve;
    juce::Path curvePath;
    std::vector<double> copiedMagnitudes;

    juce::Component::SafePointer<EqBandHandle> handle;
    int draggedBand = 0;
    juce::Point<float> lastHandlePosition;
    juce::ComponentDragger dragger;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Eq3DispPanel)
};
