#pragma once

#include "dsp/effects/model/FxRecordFields.h"
#include "gui/controls/KwGuiBase.h"

#include <juce_dsp/juce_dsp.h>

class FxDataHandler;

/** The magnitude-response display of a filter unit, for the biquad (owner kind 0), ladder (1)
    and filter-delay (2) panels: the curve of the biquad section the unit publishes, a 0 dB line
    (kinds 0 and 1) and a handle at the unit's cutoff (across) and resonance, Q, gain or width
    (up and down). A press or drag anywhere moves those two knobs of the enclosing
    FxFilterDispOwner. It polls the unit's record only while showing, enabled and not minimised. */
class FxFilterDispPanel : public KwGuiBase,
                          public juce::MultiTimer,
                          public juce::AsyncUpdater
{
public:
    enum OwnerKind
    {
        biquadOwner,
        ladderOwner,
        filterDelayOwner
    };

    enum TimerId
    {
        copyTimer,
        rebuildTimer,
        watchdogTimer
    };

    static constexpr int numPoints = 96;
    static constexpr int pollMs = 55, watchdogMs = 600;
    static constexpr double displayRate = 44100.0;

    FxFilterDispPanel (int ownerKind, FxDataHandler* engineData);
    ~FxFilterDispPanel() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void enablementChanged() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    void timerCallback (int timerId) override;

    /** Writes the last pressed or dragged position into the owner's two knobs. */
    void handleAsyncUpdate() override;

    /** Recomputes the curve from the coefficient copy, then places the handle. */
    void rebuildResponsePath();

    /** Places the handle at the record's values: a ring, or a disc while hovered or pressed. */
    void updateHandlePosition();

    /** Whether polling may run: showing, enabled, the unit not minimised, and a record to read. */
    bool shouldPoll() const;

    const int ownerKind;
    FxDataHandler* const engineData;

    // What tests and benchmarks look at.
    FxDisplayCoefficients::Set coefficientCopy { 1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f };
    juce::Rectangle<float> handleSquare;
    juce::DrawablePath zeroDbLine, curve, handle;

private:
    struct RecordView
    {
        const RelaxedAtomic<bool>* published = nullptr;
        const FxDisplayCoefficients* coefficients = nullptr;
        float horizontal = 0.0f, vertical = 0.0f;
    };

    RecordView readRecord() const;

    juce::Rectangle<float> plotArea;
    float strokeThickness = 1.0f;
    bool hovered = false, newData = false;
    juce::Point<float> lastMouse;

    juce::dsp::LookupTableTransform<float> frequencyTable;
    juce::Array<double> frequencies, magnitudes;
    juce::dsp::IIR::Coefficients<float>::Ptr coefficients { new juce::dsp::IIR::Coefficients<float>() };
    juce::Colour background, curveColour;
    juce::CriticalSection displayLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FxFilterDispPanel)
};
