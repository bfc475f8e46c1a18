/*
 * Paints a body with two lines of text on it. The fill and the text share bodyArea and isActive,
 * so the lines stay inside the body and the word, the fill and the text colour agree on the state.
 * The body painter is static and takes corner size and hover style as arguments, so another look
 * can use it without an instance.
 */
#include "gui/look/buttons/KwCLAF_MacroButton.h"

#include "gui/look/buttons/ButtonLook.h"

namespace
{
// All margins derive from the height, the side ones too: a 100 x 50 button gets 3 pixels left and
// right and 5 above and below, leaving 94 x 40.
juce::Rectangle<float> bodyArea (const juce::Component& c)
{
    const float w = static_cast<float> (c.getWidth());
    const float h = static_cast<float> (c.getHeight());
    return { 0.06f * h, 0.1f * h, juce::jmax (w - 0.12f * h, 0.0f), juce::jmax (h - 0.2f * h, 0.0f) };
}

bool isActive (const juce::Button& button)
{
    return button.isEnabled() && ButtonLook::isLit (button);
}
} // namespace

// A disabled button counts as not active, so it gets the off fill and no hover edge.
void KwCLAF_MacroButton::drawBody (juce::Graphics& g, juce::Button& button, float cornerSize, juce::Colour hoverColour,
                                   float hoverThickness, bool shouldDrawButtonAsHighlighted)
{
    g.fillAll (KnobLook::readColour (button, "bgcolor", "ff000000"));

    const auto area = bodyArea (button);
    const auto fill = button.findColour (isActive (button) ? juce::TextButton::buttonOnColourId
                                                           : juce::TextButton::buttonColourId);
    g.setColour (fill);
    g.fillRoundedRectangle (area, cornerSize);
    // Derived from the fill, so the edge follows both states. The hover edge runs along the same
    // outline and must come later to cover it.
    g.setColour (fill.darker (0.5f));
    g.drawRoundedRectangle (area, cornerSize, 0.5f);

    if (shouldDrawButtonAsHighlighted && button.isEnabled())
    {
        g.setColour (hoverColour);
        g.drawRoundedRectangle (area, cornerSize, hoverThickness);
    }
}

void KwCLAF_MacroButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    drawBody (g, button, 4.0f, juce::Colour (0xffd0d0d0), 1.0f, shouldDrawButtonAsHighlighted);
}

void KwCLAF_MacroButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    const bool active = isActive (button);
    const auto colour = button.findColour (active ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    auto area = bodyArea (button);
    // removeFromTop also shrinks area, which from here on is the lower half, left for the caption:
    // a 40-high body splits into 20 and 20.
    const auto top = area.removeFromTop (area.getHeight() / 2.0f);

    drawFittedText (g, active ? "ON" : "OFF", "Medium", top, 0.7f, colour, juce::Justification::centred);
    drawFittedText (g, button.getButtonText(), "Bold", area, 0.7f, colour, juce::Justification::centred);
}
