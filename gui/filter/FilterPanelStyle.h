#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class KwModulatableKnob;

/** A caption of the filter pages: centred, not editable, light text on the given background,
    in the regular face at the given relative size. The caller adds it. */
void setUpFilterLabel (juce::Label& label, juce::LookAndFeel& look, const juce::String& text, juce::Colour background,
                       double fontSize);

/** A number box of the band-pass page's strips: two slots in a row below it, on the strips'
    background, value text in the medium face. The caller adds it and names it. */
void setUpStripNumberBox (KwModulatableKnob& knob);

/** The response displays' vertical place of a magnitude, 0 at the top of a box and 1 at its
    bottom edge: below -24 dB everything sits on the -24 dB floor, and the top is capped. */
float responseCurveY (double magnitude);
