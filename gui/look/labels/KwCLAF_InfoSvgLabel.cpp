/*
 * Fills the shared info icon's outline, fitted into the label's bounds less a one-pixel margin.
 */
#include "gui/look/labels/KwCLAF_InfoSvgLabel.h"

#include "gui/look/KnobPathHelper.h"
#include "gui/look/icons/LookIcons.h"

void KwCLAF_InfoSvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const float w = static_cast<float> (label.getWidth()), h = static_cast<float> (label.getHeight());
    // The clamps keep a label under 2 pixels wide or high from giving a negative size.
    const juce::Rectangle<float> box (1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f));

    g.setColour (label.findColour (juce::Label::textColourId).withAlpha (static_cast<juce::uint8> (0xe6)));
    g.fillPath (KnobLook::fittedCopy (LookIcons::info(), box, true));
}
