/*
 * Paints the toggle in two passes: the background pass lays down the square fill, the rounded body
 * and its outline, and the text pass puts an icon where the caption would be. Both choose on or
 * off colours from the toggle state. A disabled button shows the off body and no icon.
 */
#include "gui/look/buttons/KwCLAF_SyncButton.h"

#include "gui/look/icons/ButtonIconSet.h"
#include "gui/look/buttons/ButtonLook.h"

void KwCLAF_SyncButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (KnobLook::readColour (button, "bgcolor", "0xff202020"));

    const bool enabled = button.isEnabled();
    const float corner = static_cast<float> (KnobLook::readDouble (button, "corner", 0.0));
    // The half-pixel offset and the size less one keep the 1 px outline within the bounds: a 40 x
    // 20 button gets a body from 0.5 to 39.5 across and 0.5 to 19.5 down.
    const juce::Rectangle<float> body (0.5f, 0.5f, static_cast<float> (juce::jmax (button.getWidth() - 1, 0)),
                                       static_cast<float> (juce::jmax (button.getHeight() - 1, 0)));

    g.setColour (button.findColour (button.getToggleState() && enabled ? juce::TextButton::buttonOnColourId
                                                                       : juce::TextButton::buttonColourId));
    g.fillRoundedRectangle (body, corner);
    // The outline is 60 percent opaque (0x99) and turns solid only on hover while enabled.
    g.setColour (KnobLook::withAlphaByte (KnobLook::readColour (button, "outlinecolor", "0xff101010"),
                                          shouldDrawButtonAsHighlighted && enabled ? 0xff : 0x99));
    g.drawRoundedRectangle (body, corner, 1.0f);
}

void KwCLAF_SyncButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    // The cast drops the fraction: height 25 gives an inset of 2.
    const auto box = ButtonLook::insetBox (button, static_cast<int> (0.1f * static_cast<float> (button.getHeight())));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    g.fillPath (ButtonIconSet::fitted (ButtonIconSet::metronome, box));
}
