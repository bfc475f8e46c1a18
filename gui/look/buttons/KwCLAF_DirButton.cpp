/*
 * Paints a caption button in two passes, body then caption, each done by a static method that
 * other looks call without an object of this class. Both take their state from the button itself,
 * apart from the hover flag. The body is painted without filling the component first, so a look
 * that wants a backdrop must fill it before calling drawBody.
 */
#include "gui/look/buttons/KwCLAF_DirButton.h"

#include "gui/look/buttons/ButtonLook.h"

void KwCLAF_DirButton::drawBody (juce::Graphics& g, juce::Button& button, bool shouldDrawButtonAsHighlighted,
                                 bool withOutline)
{
    const auto body = ButtonLook::connectedBody (button, static_cast<float> (KnobLook::readDouble (button, "cornerfactor", 2.0)));
    if (body.isEmpty())
        return;

    const bool enabled = button.isEnabled();
    const auto on = button.findColour (juce::TextButton::buttonOnColourId);

    g.setColour (enabled && ButtonLook::isLit (button) ? on : button.findColour (juce::TextButton::buttonColourId));
    g.fillPath (body);

    if (withOutline)
    {
        g.setColour (KnobLook::readColour (button, "outlinecolor", "0"));
        g.strokePath (body, juce::PathStrokeType (0.8f));
    }

    // Comes last so that it lies over the fill and the thinner outline; it does not depend on
    // withOutline.
    if (enabled && shouldDrawButtonAsHighlighted)
    {
        g.setColour (on.brighter (0.1f));
        g.strokePath (body, juce::PathStrokeType (1.0f));
    }
}

void KwCLAF_DirButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    drawBody (g, button, shouldDrawButtonAsHighlighted);
}

void KwCLAF_DirButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    drawCaption (g, button);
}

void KwCLAF_DirButton::drawCaption (juce::Graphics& g, juce::Button& button)
{
    if (! button.isEnabled())
        return;

    // A height of 30 gives 2.4, cut to an inset of 2, so the box is 26 high and the default font
    // height is 16.9.
    const auto box = ButtonLook::insetBox (button, static_cast<int> (0.08f * static_cast<float> (button.getHeight())));

    // The embedded face is set directly; a bold flag would only send the font to be looked up by
    // name again, and the faces are chosen by name alone.
    g.setFont (juce::Font (getEmbeddedTypeface ("Medium"))
                   .withHeight (box.getHeight() * static_cast<float> (KnobLook::readDouble (button, "fontsize", 0.65))));
    g.setColour (button.findColour (ButtonLook::isLit (button) ? juce::TextButton::textColourOnId
                                                               : juce::TextButton::textColourOffId));
    // The caption stays on one line and may be squeezed to 30 % of its normal width before it is
    // shortened.
    g.drawFittedText (button.getButtonText(), box.toNearestInt(), juce::Justification::centred, 1, 0.3f);
}
