/*
 * Paints a grid cell entirely in the background pass: the cell colour, then a disc in one of the
 * two text colours, then a hover ring. A disabled cell takes the off colour and no ring, whatever
 * its state.
 */
#include "gui/look/buttons/KwCLAF_GridButton.h"

#include "gui/look/buttons/ButtonLook.h"

void KwCLAF_GridButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    const float w = static_cast<float> (button.getWidth());
    const float h = static_cast<float> (button.getHeight());
    // The margin follows the height alone, on all four sides: 50 pixels give 4.5. The jmax below
    // keeps a very narrow cell from getting a negative disc width.
    const float i = juce::jlimit (1.0f, 10.0f, 0.09f * h);
    const juce::Rectangle<float> disc (i, i, juce::jmax (w - 2.0f * i, 0.0f), juce::jmax (h - 2.0f * i, 0.0f));
    const bool enabled = button.isEnabled();

    g.setColour (button.findColour (enabled && ButtonLook::isLit (button) ? juce::TextButton::textColourOnId
                                                                          : juce::TextButton::textColourOffId));
    g.fillEllipse (disc);

    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId).brighter (0.7f));
        g.drawEllipse (disc, 1.0f);
    }
}

void KwCLAF_GridButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
