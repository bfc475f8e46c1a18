#pragma once

#include "gui/look/KwCLAF_Label.h"
#include "gui/look/KwModulatableKnob.h"

#include <array>

struct StateBinder;

/** The random unit's knob row: "Smooth" ("l") and "Output" ("m"), each a caption over a
    number-box knob with one modulation slot. */
class Mod_SahNumboxPanel : public KwGuiBase
{
public:
    Mod_SahNumboxPanel();
    ~Mod_SahNumboxPanel() override;

    enum Knob
    {
        smoothKnob,
        outputKnob,
        numKnobs
    };

    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    KwModulatableKnob& getKnob (Knob which) { return knobs[static_cast<size_t> (which)]; }
    juce::Label& getLabel (Knob which) { return labels[static_cast<size_t> (which)]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<KwCLAF_Label> labelLook;
    std::array<juce::Label, numKnobs> labels;
    std::array<KwModulatableKnob, numKnobs> knobs;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_SahNumboxPanel)
};
