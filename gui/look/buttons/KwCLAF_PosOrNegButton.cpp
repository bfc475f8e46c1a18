/*
 * Paints both halves of the switch in the background pass, over a frame shared with
 * KwCLAF_AbButton. Two colours do all the work: each half is filled with one and carries its sign
 * in the other. A disabled button shows the shared frame alone.
 */
#include "gui/look/buttons/KwCLAF_PosOrNegButton.h"

#include "gui/look/buttons/ButtonLook.h"
#include "gui/look/buttons/KwCLAF_AbButton.h"

void KwCLAF_PosOrNegButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    KwCLAF_AbButton::drawSwitchFrame (g, button);

    if (! button.isEnabled())
        return;

    const float W = static_cast<float> (juce::jmax (button.getWidth() - 1, 0));
    const float H = static_cast<float> (juce::jmax (button.getHeight() - 1, 0));
    auto plus = button.findColour (juce::TextButton::textColourOffId);
    auto minus = button.findColour (juce::TextButton::textColourOnId);

    // Swapping before anything is drawn reverses fills and signs together, so each sign keeps its
    // contrast with its half.
    if (ButtonLook::isLit (button))
        std::swap (plus, minus);

    const juce::Rectangle<float> left (0.5f, 0.5f, W / 2.0f, H);
    // Starts where the left half ends: a button 41 wide has W = 40, with halves from 0.5 to 20.5
    // and 20.5 to 40.5.
    const juce::Rectangle<float> right (W / 2.0f + 0.5f, 0.5f, W - W / 2.0f, H);

    g.setColour (plus);
    g.fillRect (left);
    drawFittedText (g, "+", "SemiBold", left, 1.2f, minus, juce::Justification::centred);
    g.setColour (minus);
    g.fillRect (right);
    drawFittedText (g, "-", "SemiBold", right, 1.5f, plus, juce::Justification::centred);

    // Drawn last, since the two fills would cover it.
    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.strokePath (ButtonLook::edgeFrame (button), juce::PathStrokeType (1.0f));
    }
}

void KwCLAF_PosOrNegButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
