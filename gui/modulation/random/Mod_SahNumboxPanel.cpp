/*
 * Sets up the inherited knob row with two knobs whose defaults come from the table that
 * Mod_RndPanel also resets from.
 */
#include "gui/modulation/random/Mod_SahNumboxPanel.h"

#include "dsp/modulation/ModFields.h"

// The entries follow the order of the Knob enum.
Mod_SahNumboxPanel::Mod_SahNumboxPanel()
    : SourceKnobRow ({ { "Smooth", "l", ModFields::defaultOf (ModFields::rnd::table, 'l'), "Controls the start smoothness", percentFloorValueText },
                       { "Output", "m", ModFields::defaultOf (ModFields::rnd::table, 'm'), "Controls the output level", hundredFloorValueText } },
                     juce::SharedResourcePointer<KwGuiPalette>()->rndColour, 1, static_cast<double> (0.8f), "Medium")
{
}

Mod_SahNumboxPanel::~Mod_SahNumboxPanel() = default;
