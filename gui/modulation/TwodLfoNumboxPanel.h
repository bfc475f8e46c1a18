#pragma once

#include "gui/modulation/SourceKnobRow.h"

/** The 2-D LFO's knob row: "Shape" ("l") and "Size" ("m"), each a caption over a number-box
    knob with one modulation slot. Either knob has the enclosing panel's figure redrawn. */
class TwodLfoNumboxPanel : public SourceKnobRow,
                           public juce::Value::Listener
{
public:
    TwodLfoNumboxPanel();
    ~TwodLfoNumboxPanel() override;

    enum Knob
    {
        shapeKnob,
        sizeKnob,
        numKnobs
    };

    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix) override;

    void valueChanged (juce::Value& value) override;

private:
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodLfoNumboxPanel)
};
