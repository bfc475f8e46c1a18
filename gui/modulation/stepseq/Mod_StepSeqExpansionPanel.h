#pragma once

#include "gui/modulation/stepseq/Mod_StepSeqKnobGroup.h"

/** The step sequencer's extra column, shown while "Show" is on: "Shuffle", "Jitter" and
    "Smooth", each a caption over a knob with one modulation slot. */
class Mod_StepSeqExpansionPanel : public Mod_StepSeqKnobGroup
{
public:
    Mod_StepSeqExpansionPanel();

    enum Knob
    {
        shuffleKnob,
        jitterKnob,
        smoothKnob
    };

    /** Jitter and Smooth changes concern no other control of the step-sequencer panel. */
    void valueChanged (juce::Value&) override {}
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqExpansionPanel)
};
