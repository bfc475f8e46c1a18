/*
 * Paints a rounded box and one line of text over it, sized from the label's height and not from
 * the label's own font.
 */
#include "gui/look/labels/KwCLAF_MenuLabel.h"

void KwCLAF_MenuLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const auto bounds = label.getLocalBounds();

    g.setColour (label.findColour (juce::Label::backgroundColourId));
    g.fillRoundedRectangle (bounds.toFloat(), 3.0f);

    g.setColour (label.findColour (juce::Label::textColourId));
    g.setFont (juce::Font (getEmbeddedTypeface ("SemiBold")).withHeight (0.9f * static_cast<float> (bounds.getHeight())));
    // A long name is squeezed to no less than half its width, then cut short with an ellipsis.
    g.drawFittedText (label.getText(), bounds, label.getJustificationType(), 1, 0.5f);
}
