#pragma once

#include "gui/modulation/Mod_StepSeqKnobGroup.h"

/** The step sequencer's "Gate" and "Output" knobs, side by side, two modulation slots each;
    a change has the enclosing step-sequencer panel pass the value to its step bars. */
class Mod_StepSeqNumboxPanel : public Mod_StepSeqKnobGroup
{
public:
    Mod_StepSeqNumboxPanel();

    enum Knob
    {
        gateKnob,
        outputKnob
    };

    void valueChanged (juce::Value& value) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqNumboxPanel)
};
