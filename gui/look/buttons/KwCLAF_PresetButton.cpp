/*
 * Paints a body from the shared button helpers and, over it, either text or an icon chosen by the
 * caption. The background pass derives its hover and disabled shades from the on and off colours.
 * The text pass settles one colour first and uses it for text and icon alike; unlike the body's
 * hover effect, the caption is still drawn on a disabled button, only darker.
 */
#include "gui/look/buttons/KwCLAF_PresetButton.h"

#include "gui/look/icons/ButtonIconSet.h"
#include "gui/look/buttons/ButtonLook.h"

void KwCLAF_PresetButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                bool shouldDrawButtonAsHighlighted, bool)
{
    const auto body = ButtonLook::connectedBody (button, 8.0f);
    // With no body there is nothing to fill or frame, and the button stays unpainted in this pass.
    if (body.isEmpty())
        return;

    const bool enabled = button.isEnabled();
    const bool toggled = button.getToggleState();
    const auto on = button.findColour (juce::TextButton::buttonOnColourId);
    const auto off = button.findColour (juce::TextButton::buttonColourId);

    g.setColour (toggled ? (enabled ? on : on.darker (0.38f)) : off);
    g.fillPath (body);

    // Hovering paints the same body a second time in a darker shade and adds an edge in the
    // undarkened on colour, so the edge stands out even while toggled.
    if (shouldDrawButtonAsHighlighted && enabled)
    {
        g.setColour (toggled ? on.darker (0.2f) : off.darker (0.55f));
        g.fillPath (body);
        g.setColour (on);
        g.strokePath (body, juce::PathStrokeType (1.0f));
    }
}

void KwCLAF_PresetButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const int w = button.getWidth();
    const int h = button.getHeight();
    const bool toggled = button.getToggleState();
    const auto text = button.getButtonText();

    g.setFont (juce::Font (getEmbeddedTypeface ("Medium"))
                   .withPointHeight (static_cast<float> (h) * static_cast<float> (KnobLook::readDouble (button, "fontsize", 0.65))));

    auto colour = button.findColour (ButtonLook::isLit (button) ? juce::TextButton::textColourOnId
                                                                : juce::TextButton::textColourOffId);
    if (! button.isEnabled())
        colour = colour.darker (0.8f);
    // Comes last on purpose: while toggled, this colour replaces both the lit and the disabled one
    // chosen above.
    if (toggled)
        colour = KnobLook::readColour (button, "svgoncolor", "0xff616263");

    g.setColour (colour);

    const auto icon = text == "<"      ? ButtonIconSet::chevronLeft
                    : text == ">"      ? ButtonIconSet::chevronRight
                    : text == "Menu"   ? ButtonIconSet::menu
                    : text == "Undo"   ? ButtonIconSet::undo
                    : text == "Redo"   ? ButtonIconSet::redo
                                       : ButtonIconSet::numIcons;

    // This caption is left blank. The test has to precede the text fallback, which would print the
    // word because it has no icon.
    if (text == "Bottom")
        return;

    if (icon == ButtonIconSet::numIcons)
    {
        // One line, squeezed to no less than 0.3 of its width before it is cut short.
        g.drawFittedText (text, 0, 0, w, h, juce::Justification::centred, 1, 0.3f);
        return;
    }

    const bool arrow = icon == ButtonIconSet::undo || icon == ButtonIconSet::redo;
    // The undo and redo icons get a smaller margin and so come out larger: at a height of 40 the
    // inset is 6 (6.8 cut to whole pixels) against 10 for the others.
    const int inset = static_cast<int> ((arrow ? 0.17f : 0.25f) * static_cast<float> (h));
    g.fillPath (ButtonIconSet::fitted (icon, ButtonLook::bandBox (button, inset)));
}
