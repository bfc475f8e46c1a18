/*
 * Gives the filter pages' captions and strip number boxes one common style. Both functions only
 * configure a control that the caller owns.
 */
#include "gui/filter/FilterPanelStyle.h"

#include "gui/look/KwModulatableKnob.h"
#include "gui/modulation/RateCtrlPanel.h"

void setUpFilterLabel (juce::Label& label, juce::LookAndFeel& look, const juce::String& text, juce::Colour background,
                       double fontSize)
{
    // The label keeps only a pointer, so the look must outlive it or be taken off first.
    label.setLookAndFeel (&look);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::textColourId, juce::Colour (0xffd0d0d0));
    // The background is set twice, as a label colour and as an ARGB hex string in the properties;
    // change both together.
    label.getProperties().set ("bgcolor", background.toString());
    label.getProperties().set ("fontsize", fontSize);
    label.getProperties().set ("fontface", "Regular");
}

void setUpStripNumberBox (KwModulatableKnob& knob)
{
    // The modulation panels' number box, thumb 0xffdfdfdf, in the strips' darker colours.
    setUpNumberBoxKnob (knob, juce::Colour (0xffd0d0d0), 2, 0.7);
    // Set after the shared setup so that these colours have the last word.
    knob.setKnobColour (juce::Colour (0xff3e3e3e));
    knob.setModColours (juce::Colour (0xff2f2f2f));
}
