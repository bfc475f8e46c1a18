#include "gui/modulation/random/Mod_SahNumboxPanel.h"

Mod_SahNumboxPanel::Mod_SahNumboxPanel()
    : SourceKnobRow ({ { "Smooth", "l", 0.0, "Controls the start smoothness", percentFloorValueText },
                       { "Output", "m", 1.0, "Controls the output level", hundredFloorValueText } },
                     juce::SharedResourcePointer<KwGuiPalette>()->rndColour, 1, static_cast<double> (0.8f), "Medium")
{
}

Mod_SahNumboxPanel::~Mod_SahNumboxPanel() = default;
