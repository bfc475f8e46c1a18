#pragma once

#include "gui/modulation/stepseq/Mod_StepSeqKnobGroup.h"

#include <functional>

/** The step sequencer's "Gate" and "Output" knobs, side by side, two modulation slots each;
    a change is told to the owner through onKnobChange, so it can pass the value to its step
    bars. */
class Mod_StepSeqNumboxPanel : public Mod_StepSeqKnobGroup
{
public:
    Mod_StepSeqNumboxPanel();

    enum Knob
    {
        gateKnob,
        outputKnob
    };

    /** Set by the owner: called with the Knob whose value changed. */
    std::function<void (int knob)> onKnobChange;

    void valueChanged (juce::Value& value) override;
    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_StepSeqNumboxPanel)
};
