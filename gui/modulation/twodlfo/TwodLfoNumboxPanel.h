#pragma once

#include "gui/modulation/parts/SourceKnobRow.h"

#include <functional>

/** The 2-D LFO's knob row: "Shape" ("l") and "Size" ("m"), each a caption over a number-box
    knob with one modulation slot. A change of either is told to the owner through
    onValueChange, so its figure can be redrawn. */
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

    /** Set by the owner: called when Shape or Size changes. */
    std::function<void()> onValueChange;

private:
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodLfoNumboxPanel)
};
