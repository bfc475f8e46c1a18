#pragma once

#include "gui/modulation/parts/SourceKnobRow.h"

/** The random unit's knob row: "Smooth" ("l") and "Output" ("m"), each a caption over a
    number-box knob with one modulation slot. */
class Mod_SahNumboxPanel : public SourceKnobRow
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

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mod_SahNumboxPanel)
};
