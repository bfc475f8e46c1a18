#pragma once

#include "gui/look/KwCLAF_Label.h"
#include "gui/look/KwModulatableKnob.h"

#include <array>

struct StateBinder;

/** The envelope follower's knobs in a 2 x 2 grid: "In Gain" ("d") top left, "Rise" ("e")
    bottom left, "Fall" ("f") bottom right and "Delay" ("g") top right, each a caption over a
    number-box knob with two modulation slots. */
class Mod_EnvfNumboxPanel : public KwGuiBase
{
public:
    Mod_EnvfNumboxPanel();
    ~Mod_EnvfNumboxPanel() override;

    enum Knob
    {
        inGainKnob,
        riseKnob,
        fallKnob,
        delayKnob,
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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_EnvfNumboxPanel)
};
