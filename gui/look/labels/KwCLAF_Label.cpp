/*
 * Draws a caption whose face and size are read from the label at paint time, so one instance can
 * serve labels of different styles.
 */
#include "gui/look/labels/KwCLAF_Label.h"

#include "gui/look/KnobPathHelper.h"

void KwCLAF_Label::drawLabel (juce::Graphics& g, juce::Label& label)
{
    // 0x61 is 97 of 255, about 38% opacity; withAlpha replaces the colour's own alpha and does not
    // scale it.
    const auto colour = label.findColour (juce::Label::textColourId)
                            .withAlpha (static_cast<juce::uint8> (label.isEnabled() ? 0xff : 0x61));

    drawFittedText (g, label.getText(), KnobLook::readText (label, "fontface", "Medium"),
                    label.getLocalBounds().toFloat(), static_cast<float> (KnobLook::readDouble (label, "fontsize", 0.6)),
                    colour, label.getJustificationType());
}
