/*
 * Paints a button as one filled icon chosen by a property string. The background pass does all the
 * drawing: the fill, then the icon, then the hover frame over both. The toggle state picks the
 * icon's colour and, for "minimize", the icon as well.
 */
#include "gui/look/buttons/KwCLAF_SvgButton.h"

#include "gui/look/icons/ButtonIconSet.h"
#include "gui/look/buttons/ButtonLook.h"

#include <optional>

namespace
{
// Matches are exact and case-sensitive, and "minimize" is the one name for which the toggle state
// matters.
std::optional<ButtonIconSet::Icon> iconFor (const juce::String& name, bool toggled)
{
    using I = ButtonIconSet;

    if (name == "power")
        return I::power;
    if (name == "minimize")
        return toggled ? I::triangleDown : I::triangleRight;
    if (name == "menu")
        return I::menu;
    if (name == "<")
        return I::chevronLeft;
    if (name == ">")
        return I::chevronRight;
    if (name == "mod")
        return I::modArrow;
    if (name == "show")
        return I::show;
    if (name == "sync")
        return I::metronome;
    if (name == "rev")
        return I::thinChevronLeft;
    if (name == "lock")
        return I::padlock;

    // With no match the caller skips the icon, leaving just the fill and the hover frame.
    return std::nullopt;
}
} // namespace

void KwCLAF_SvgButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    const float w = static_cast<float> (button.getWidth());
    const float h = static_cast<float> (button.getHeight());
    const auto toggled = button.getToggleState();

    if (const auto icon = iconFor (KnobLook::readText (button, "svgname", {}), toggled))
    {
        // The margin is 1 percent of the height on every side, so a 100 x 50 button gives a 99 x
        // 49 box at (0.5, 0.5). The size is held at zero or more for very narrow buttons.
        const juce::Rectangle<float> box (0.01f * h, 0.01f * h, juce::jmax (w - 0.02f * h, 0.0f),
                                          juce::jmax (h - 0.02f * h, 0.0f));
        const auto scale = static_cast<float> (KnobLook::readDouble (button, "scale", 1.0));

        // A disabled button takes the off colour even while toggled on.
        g.setColour (button.findColour (toggled && button.isEnabled() ? juce::TextButton::textColourOnId
                                                                      : juce::TextButton::textColourOffId));
        g.fillPath (ButtonLook::scaledAbout (ButtonIconSet::fitted (*icon, box), scale, box));
    }

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xffaaaaaa));
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);
    }
}

void KwCLAF_SvgButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
