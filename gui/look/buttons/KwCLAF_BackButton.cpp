/*
 * Paints a button with the body of KwCLAF_DirButton and a chevron where the caption would be. The
 * background pass fills the whole component before the shared body; the text pass fits the chevron
 * into a box and then zooms it about the centre of that box.
 */
#include "gui/look/buttons/KwCLAF_BackButton.h"

#include "gui/look/icons/ButtonIconSet.h"
#include "gui/look/buttons/ButtonLook.h"
#include "gui/look/buttons/KwCLAF_DirButton.h"

void KwCLAF_BackButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                              bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (KnobLook::readColour (button, "bgcolor", "ff000000"));
    KwCLAF_DirButton::drawBody (g, button, shouldDrawButtonAsHighlighted);
}

void KwCLAF_BackButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    // 15 % of the width off every side, top and bottom too: a wide button leaves no room.
    const float w = static_cast<float> (button.getWidth());
    const float h = static_cast<float> (button.getHeight());
    // A button 20 wide and 40 high gives a box of 14 by 34; at 100 by 20 the height would be -10
    // and becomes 0.
    const juce::Rectangle<float> box (0.15f * w, 0.15f * w, juce::jmax (0.7f * w, 0.0f), juce::jmax (h - 0.3f * w, 0.0f));
    const auto scale = static_cast<float> (KnobLook::readDouble (button, "scale", 1.0));

    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    g.fillPath (ButtonLook::scaledAbout (ButtonIconSet::fitted (ButtonIconSet::thinChevronLeft, box), scale, box));
}
