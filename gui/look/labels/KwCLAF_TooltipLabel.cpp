/*
 * Draws the tooltip text in one line with a font built from the label's height at each paint.
 */
#include "gui/look/labels/KwCLAF_TooltipLabel.h"

juce::Font KwCLAF_TooltipLabel::getLabelFont (juce::Label& label)
{
    // drawLabel does not use this font, so setting another one on the label leaves the drawn text
    // as it is.
    return label.getFont();
}

void KwCLAF_TooltipLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const int w = label.getWidth(), h = label.getHeight();

    // Rounded to whole points: a height of 21 gives 15.75, so 16.
    g.setFont (juce::Font (getEmbeddedTypeface ("Regular")).withPointHeight (static_cast<float> (juce::roundToInt (0.75f * static_cast<float> (h)))));
    g.setColour (label.findColour (juce::Label::textColourId).withAlpha (static_cast<juce::uint8> (0xb2)));
    g.drawFittedText (label.getText(), { 1, 1, juce::jmax (w - 2, 0), juce::jmax (h - 2, 0) },
                      label.getJustificationType(), 1, 0.1f);
}
