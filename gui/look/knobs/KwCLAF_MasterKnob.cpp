/*
 * Supplies the values KwMasterStyleKnob uses to paint the master knob's face.
 */
#include "gui/look/knobs/KwCLAF_MasterKnob.h"

const MasterKnobStyle KwCLAF_MasterKnob::faceStyle { false, juce::Colour (0xff5f5f5f), juce::Colour (0xff323232),
                                                     0.48f, juce::Colour (0xff101010), 0.03f, 0.75f, 0.9f };
