#pragma once

#include "gui/look/KwCLAF_Label.h"
#include "gui/look/KwModulatableKnob.h"

#include <array>

struct StateBinder;

/** The 2-D LFO's knob row: "Shape" ("l") and "Size" ("m"), each a caption over a number-box
    knob with one modulation slot. Either knob has the enclosing panel's figure redrawn. */
class TwodLfoNumboxPanel : public KwGuiBase,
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

    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    KwModulatableKnob& getKnob (Knob which) { return knobs[static_cast<size_t> (which)]; }
    juce::Label& getLabel (Knob which) { return labels[static_cast<size_t> (which)]; }

    void valueChanged (juce::Value& value) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    std::array<juce::Label, numKnobs> labels;
    std::array<KwModulatableKnob, numKnobs> knobs;
    bool listening = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TwodLfoNumboxPanel)
};
