/*
 * Uses the label's text as a key to pick an icon path, then fits and fills that path in the text
 * colour.
 */
#include "gui/look/labels/KwCLAF_SvgLabel.h"

#include "gui/look/icons/ButtonIconSet.h"
#include "gui/look/KnobPathHelper.h"
#include "gui/look/icons/LookIcons.h"

void KwCLAF_SvgLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (KnobLook::readColour (label, "bgcolor", "ff000000"));

    // The background is already filled here, so a disabled label or one with an unknown name shows
    // as a plain box.
    if (! label.isEnabled())
        return;

    // Exact names only.
    const auto& name = label.getText();
    juce::Path icon;
    if (name == "Down")
        icon = LookIcons::down();
    else if (name == "Up")
        icon = LookIcons::up();
    else if (name == "Duck")
        icon = ButtonIconSet::get (ButtonIconSet::duck);
    else
        return;

    const float w = static_cast<float> (label.getWidth()), h = static_cast<float> (label.getHeight());
    // The margin is a tenth of the height on all four sides: a 40 x 20 label gives a 36 x 16 box
    // at (2, 2).
    const juce::Rectangle<float> box (0.1f * h, 0.1f * h, juce::jmax (w - 0.2f * h, 0.0f), juce::jmax (h - 0.2f * h, 0.0f));

    g.setColour (label.findColour (juce::Label::textColourId));
    g.fillPath (KnobLook::fittedCopy (icon, box, true));
}
