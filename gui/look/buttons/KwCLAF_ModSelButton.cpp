/*
 * Combines the body painter of KwCLAF_MacroButton with its own single line of text. The body gets
 * tighter corners and a thicker hover edge in the button's own on colour; a disabled button keeps
 * the body but loses its caption.
 */
#include "gui/look/buttons/KwCLAF_ModSelButton.h"

#include "gui/look/buttons/ButtonLook.h"
#include "gui/look/buttons/KwCLAF_MacroButton.h"

void KwCLAF_ModSelButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool)
{
    KwCLAF_MacroButton::drawBody (g, button, 2.0f, button.findColour (juce::TextButton::buttonOnColourId), 2.0f,
                                  shouldDrawButtonAsHighlighted);
}

void KwCLAF_ModSelButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    // The face and size are read from the button at each paint, with "Bold" and 0.7 as fallbacks,
    // and the text is laid out in the full bounds, not in the inset body.
    drawFittedText (g, button.getButtonText(), KnobLook::readText (button, "fontface", "Bold"),
                    button.getLocalBounds().toFloat(), static_cast<float> (KnobLook::readDouble (button, "fontsize", 0.7)),
                    button.findColour (ButtonLook::isLit (button) ? juce::TextButton::textColourOnId
                                                                  : juce::TextButton::textColourOffId),
                    juce::Justification::centred);
}
