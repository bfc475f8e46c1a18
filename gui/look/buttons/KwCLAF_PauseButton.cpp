/*
 * Paints a flat cell with a grey hover frame, then one icon chosen by a text setting on the
 * button, not by its caption. The toggle state changes only the icon's colour. A disabled button
 * is left with the plain cell.
 */
#include "gui/look/buttons/KwCLAF_PauseButton.h"

#include "gui/look/icons/ButtonIconSet.h"
#include "gui/look/buttons/ButtonLook.h"

void KwCLAF_PauseButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                               bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    if (shouldDrawButtonAsHighlighted && button.isEnabled())
    {
        g.setColour (juce::Colour (0xff808080));
        g.strokePath (ButtonLook::edgeFrame (button), juce::PathStrokeType (1.0f));
    }
}

void KwCLAF_PauseButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    const auto name = KnobLook::readText (button, "svgname", "pause");
    // numIcons serves as the "no icon" value: an unrecognised name ends there and returns below,
    // before it could be used as an icon.
    const auto icon = name == "pause"     ? ButtonIconSet::pause
                    : name == "reverse"   ? ButtonIconSet::reverse
                    : name == "repeat"    ? ButtonIconSet::repeat
                                          : ButtonIconSet::numIcons;

    if (icon == ButtonIconSet::numIcons)
        return;

    // The inset is cut to whole pixels: a height of 28 gives 2.8, so 2.
    const auto box = ButtonLook::insetBox (button, static_cast<int> (0.1f * static_cast<float> (button.getHeight())));
    g.setColour (button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId
                                                            : juce::TextButton::textColourOffId));
    g.fillPath (ButtonIconSet::fitted (icon, box));
}
