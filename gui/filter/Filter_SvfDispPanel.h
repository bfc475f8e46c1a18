#pragma once

#include "gui/controls/KwGuiBase.h"
#include "gui/controls/DelayedCall.h"

#include <juce_dsp/juce_dsp.h>
#include <vector>

class FilterEngineData;

/** The live magnitude response of the state-variable engine over the grid's frequency axis
    (SvfDispBgPanel), with a handle at the current cutoff (x) and resonance (y) that drags both. It reads only the coefficients the
    engine publishes, and polls them only while it is showing and enabled. */
class Filter_SvfDispPanel : public KwGuiBase,
                            public juce::MultiTimer,
                            private juce::AsyncUpdater
{
public:
    explicit Filter_SvfDispPanel (FilterEngineData* displayData);
    ~Filter_SvfDispPanel() override;

    /** Asks for the curve to be recomputed at the next tick of the recompute timer. */
    void requestRecompute();

    /** Builds the curve from the coefficient copy (one biquad set of six floats, or two whose
        magnitudes are averaged) and places the handle. Fewer than six floats leave it as it was. */
    void computeResponse();

    /** Puts the handle at the published cutoff and resonance: a ring, or a disc while hovered
        or dragged. */
    void placeHandle();

    /** Replaces the display's copy of the coefficient list, for the rate it was made at, and asks
        for a recompute. */
    void setCoefficientList (std::vector<float> list, double rate);

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void enablementChanged() override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void resized() override;

    void timerCallback (int timerId) override;
    /** Carries the last mouse position to the owner's Cutoff and Reso. */
    void handleAsyncUpdate() override;

    static constexpr int copyTimer = 0, recomputeTimer = 1, activityTimer = 2;
    static constexpr int numPoints = 80;

    // What tests and the page look at.
    const std::vector<juce::Point<float>>& getCurvePoints() const noexcept { return points; }
    const juce::DrawablePath& getCurve() const noexcept { return curve; }
    const juce::DrawablePath& getHandle() const noexcept { return handle; }
    juce::Rectangle<float> getHandleRectangle() const noexcept { return handleRect; }
    bool isHandleRing() const noexcept { return handleIsRing; }
    bool isRecomputePending() const;

private:
    void checkActivity();
    void copyPublished();

    juce::Rectangle<float> area;
    juce::Rectangle<float> handleRect;
    float strokeWidth = 1.0f;
    bool recompute = false;
    bool hovered = false;
    bool handleIsRing = true;
    juce::Point<float> lastMouse;

    FilterEngineData* const data;
    juce::dsp::IIR::Coefficients<float>::Ptr coefficients;
    std::vector<double> frequencies, magnitudes, secondMagnitudes;
    std::vector<float> shares;
    std::vector<float> coefficientCopy;
    double coefficientRate = 88200.0;
    std::vector<juce::Point<float>> points;

    juce::DrawablePath curve, handle;
    juce::CriticalSection displayLock;
    DelayedCall firstCopy;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Filter_SvfDispPanel)
};
