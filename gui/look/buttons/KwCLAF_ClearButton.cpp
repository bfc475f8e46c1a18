/*
 * Paints a framed cross in the background pass and leaves the text pass empty. The frame path is
 * built once and stroked again, wider, on hover; a disabled button stops after the first frame.
 */
#include "gui/look/buttons/KwCLAF_ClearButton.h"

#include "gui/look/buttons/ButtonLook.h"

void KwCLAF_ClearButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    const auto frame = ButtonLook::edgeFrame (button);
    g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
    g.strokePath (frame, juce::PathStrokeType (1.0f));

    if (! button.isEnabled())
        return;

    // Corner to corner, whatever the button's proportions.
    const float r = static_cast<float> (juce::jmax (button.getWidth() - 1, 0)) + 0.5f;
    const float b = static_cast<float> (juce::jmax (button.getHeight() - 1, 0)) + 0.5f;
    // The ends lie on the centres of the corner pixels: a width of 21 gives r = 20.5.
    juce::Path cross;
    cross.startNewSubPath (0.5f, 0.5f);
    cross.lineTo (r, b);
    // Starting a new sub-path keeps the two diagonals from being joined by a line.
    cross.startNewSubPath (r, 0.5f);
    cross.lineTo (0.5f, b);

    // Only the held state counts, so a toggled button keeps the off colour.
    g.setColour (button.findColour (ButtonLook::isPressed (button) ? juce::TextButton::textColourOnId
                                                                   : juce::TextButton::textColourOffId));
    g.strokePath (cross, juce::PathStrokeType (1.0f));

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xffd0d0d0));
        g.strokePath (frame, juce::PathStrokeType (2.0f));
    }
}

void KwCLAF_ClearButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
