/*
 * Passes both drawing steps to KwCLAF_DirButton, so a change to its shared methods shows here too.
 */
#include "gui/look/buttons/KwCLAF_FiltTypeButton.h"

#include "gui/look/buttons/KwCLAF_DirButton.h"

// The caption button's body and caption without its edge.
void KwCLAF_FiltTypeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                  bool shouldDrawButtonAsHighlighted, bool)
{
    // The last argument drops the "outlinecolor" edge; the hover edge is still drawn.
    KwCLAF_DirButton::drawBody (g, button, shouldDrawButtonAsHighlighted, false);
}

void KwCLAF_FiltTypeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    KwCLAF_DirButton::drawCaption (g, button);
}
