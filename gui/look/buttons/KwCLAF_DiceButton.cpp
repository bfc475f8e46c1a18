/*
 * Paints the dice in the background pass, over a plain fill, and leaves the text pass empty.
 */
#include "gui/look/buttons/KwCLAF_DiceButton.h"

#include "gui/look/icons/ButtonIconSet.h"

void KwCLAF_DiceButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    if (! button.isEnabled())
        return;

    const float w = static_cast<float> (button.getWidth());
    const float h = static_cast<float> (button.getHeight());
    // Asks for the mouse button instead of the button's own state, so the dice stays lit while a
    // held mouse is dragged off it.
    const bool lit = button.getToggleState() || button.isMouseButtonDown();

    auto colour = button.findColour (lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (! lit && shouldDrawButtonAsHighlighted)
        colour = colour.darker (0.2f);

    g.setColour (colour);
    // A height of 50 leaves 6 px free above and below and 38 for the dice.
    g.fillPath (ButtonIconSet::fitted (ButtonIconSet::dice, { 0.0f, 0.12f * h, w, juce::jmax (h - 0.24f * h, 0.0f) }));
}

void KwCLAF_DiceButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
