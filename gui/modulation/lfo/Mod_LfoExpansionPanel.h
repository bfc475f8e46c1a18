#pragma once

#include "gui/look/labels/KwCLAF_Label.h"
#include "gui/controls/KwModulatableKnob.h"

#include <array>
#include <functional>

struct StateBinder;

/** The LFO's extra row, shown beside the main area while "Show" is on: "Phase", "Offset",
    "Smooth" and "Level", each a label over a knob with one modulation slot. A change of Phase,
    Offset or Level is told to the owner through onShapeChange, so its display can redraw. */
class Mod_LfoExpansionPanel : public KwGuiBase,
                              public juce::Value::Listener
{
public:
    Mod_LfoExpansionPanel();
    ~Mod_LfoExpansionPanel() override;

    enum Knob
    {
        phaseKnob,
        offsetKnob,
        smoothKnob,
        levelKnob,
        numKnobs
    };

    /** Binds the knobs to prefix + "l" .. "o" and sets their value texts. */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    KwModulatableKnob& getKnob (Knob which) { return knobs[static_cast<size_t> (which)]; }
    float getValue (Knob which) const { return static_cast<float> (knobs[static_cast<size_t> (which)].slider.getValue()); }
    juce::Label& getLabel (Knob which) { return labels[static_cast<size_t> (which)]; }

    /** Set by the owner: called when Phase, Offset or Level changes. */
    std::function<void()> onShapeChange;

    void valueChanged (juce::Value& value) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    std::array<juce::Label, numKnobs> labels;
    std::array<KwModulatableKnob, numKnobs> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_LfoExpansionPanel)
};

/** A caption over a number-box knob: text in the panels' light grey on their grey, left and
    vertically centred, not editable, in the given face. The caller adds it. */
void setUpKnobCaption (juce::Label& label, juce::LookAndFeel& look, const juce::String& text, const char* fontFace);
