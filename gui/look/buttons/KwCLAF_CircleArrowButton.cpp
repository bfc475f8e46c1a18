/*
 * Paints an icon button wholly in the background pass and leaves the text pass empty, so the
 * caption is not drawn. The "svgname" property is read at each paint to pick the icon, and the
 * button's state picks the colour.
 */
#include "gui/look/buttons/KwCLAF_CircleArrowButton.h"

#include "gui/look/icons/ButtonIconSet.h"
#include "gui/look/buttons/ButtonLook.h"

void KwCLAF_CircleArrowButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                     bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    const float w = static_cast<float> (button.getWidth());
    const float h = static_cast<float> (button.getHeight());
    // The margin comes from the height on all four sides: 0.5 px for a height of 50.
    const juce::Rectangle<float> box (0.01f * h, 0.01f * h, juce::jmax (w - 0.02f * h, 0.0f),
                                      juce::jmax (h - 0.02f * h, 0.0f));
    const auto icon = KnobLook::readText (button, "svgname", {}) == "cate" ? ButtonIconSet::caret : ButtonIconSet::show;

    g.setColour (button.findColour (ButtonLook::isLit (button) ? juce::TextButton::textColourOnId
                                                               : juce::TextButton::textColourOffId));
    g.fillPath (ButtonIconSet::fitted (icon, box));

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xffaaaaaa));
        // drawRect keeps its line inside the rectangle, so no half-pixel offset is needed.
        g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, w, h), 1.0f);
    }
}

void KwCLAF_CircleArrowButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
