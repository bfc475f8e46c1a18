#pragma once

#include "gui/modulation/parts/SourceKnobRow.h"

/** The envelope follower's knobs in a 2 x 2 grid: "In Gain" ("d") top left, "Rise" ("e")
    bottom left, "Fall" ("f") bottom right and "Delay" ("g") top right, each a caption over a
    number-box knob with two modulation slots. */
class Mod_EnvfNumboxPanel : public SourceKnobRow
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

    /** Also marks "In Gain" as bipolar for the number-box look. */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix) override;

    void resized() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_EnvfNumboxPanel)
};
