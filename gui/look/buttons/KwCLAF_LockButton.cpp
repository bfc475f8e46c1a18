/*
 * Paints the whole button in the background pass, as layers that each cover part of the one
 * before: dark rim, body, on fill, hover frame and last the padlock. The order matters, since an
 * earlier padlock would vanish under the fills.
 */
#include "gui/look/buttons/KwCLAF_LockButton.h"

#include "gui/look/icons/ButtonIconSet.h"

void KwCLAF_LockButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    const float w1 = static_cast<float> (juce::jmax (button.getWidth() - 1, 0));
    const float h1 = static_cast<float> (juce::jmax (button.getHeight() - 1, 0));
    const juce::Rectangle<float> rim (0.5f, 0.5f, w1, h1);
    // Half a pixel inside the rim on each side, which is all that shows of the dark colour: a
    // button 30 wide has its rim from 0.5 to 29.5 and its body from 1 to 29.
    const juce::Rectangle<float> body (1.0f, 1.0f, juce::jmax (w1 - 1.0f, 0.0f), juce::jmax (h1 - 1.0f, 0.0f));
    // A disabled button that is toggled still gets the on fill, but its padlock takes the off
    // colour.
    const bool toggled = button.getToggleState();

    g.setColour (juce::Colour (0xff101010));
    g.fillRoundedRectangle (rim, 4.0f);
    g.setColour (button.findColour (juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (body, 4.0f);

    if (toggled)
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.fillRoundedRectangle (body, 4.0f);
    }

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xffffffff));
        g.drawRect (rim, 1.0f);
    }

    // The padlock is the same in both states: only its colour tells them apart.
    g.setColour (button.findColour (toggled && button.isEnabled() ? juce::TextButton::textColourOnId
                                                                  : juce::TextButton::textColourOffId));
    g.fillPath (ButtonIconSet::fitted (ButtonIconSet::padlock, rim.reduced (0.14f * h1)));
}

void KwCLAF_LockButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
