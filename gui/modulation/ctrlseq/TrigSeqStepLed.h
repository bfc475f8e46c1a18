#pragma once

#include "gui/look/KwGuiPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

class GateCtrlSeqData;

/** A strip of 32 step lights that lights the step the control sequencer plays. It polls the
    sequencer only while the sequencer is switched on and the strip is showing. */
class TrigSeqStepLed : public juce::Component,
                       public juce::MultiTimer
{
public:
    explicit TrigSeqStepLed (GateCtrlSeqData* data);
    ~TrigSeqStepLed() override;

    void resized() override;
    void paint (juce::Graphics& g) override;

    /** 1: every 100 ms, starts or stops the polling; 0: every 50 ms while polling, follows the step. */
    void timerCallback (int timerId) override;

    static constexpr int numSteps = 32;
    static constexpr int pollTimerId = 0;
    static constexpr int powerTimerId = 1;
    static constexpr int pollMs = 50;
    static constexpr int powerCheckMs = 100;

    juce::SharedResourcePointer<KwGuiPalette> palette;
    juce::Array<juce::Rectangle<float>> stepRects;
    int shownStep = -1;
    juce::DrawablePath stepCells, stepHighlight;
    GateCtrlSeqData* const seqData;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TrigSeqStepLed)
};
