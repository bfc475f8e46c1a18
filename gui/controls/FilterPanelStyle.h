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
    bottom edge: below -24 dB everything sits on the -24 dB floor, and the top is capped. The
    level scale sets how high 0 dB lies: the default puts it just above the middle. */
float responseCurveY (double magnitude, float levelScale = 0.58332f);

/** A response display's handle: the circle in the handle square kept wholly inside the area
    (and never larger than it), as a ring of the given thickness or as a filled disc. */
juce::Path responseHandlePath (juce::Rectangle<float> handleSquare, juce::Rectangle<float> area, float thickness,
                               bool ring);
