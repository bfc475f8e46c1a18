/*
 * Supplies the values KwMasterStyleKnob uses to paint the macro knob's face.
 */
#include "gui/look/knobs/KwCLAF_MacroKnob.h"

const MasterKnobStyle KwCLAF_MacroKnob::faceStyle { true,  juce::Colour (0xff818181), juce::Colour (0xff4b4b4b),
                                                    0.53f, juce::Colour (0xff2d2d1f), 0.05f, 0.82f, 0.98f };
