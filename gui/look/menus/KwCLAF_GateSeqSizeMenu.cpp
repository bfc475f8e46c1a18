/*
 * Splits a combo box between two painters: the box fills the background and the corner arrow, and
 * its child label shows the text. positionComboBoxText places that label and gives it the font
 * from getComboBoxFont, which depends on the length of the current text.
 */
#include "gui/look/menus/KwCLAF_GateSeqSizeMenu.h"

#include "gui/look/KnobPathHelper.h"
#include "gui/look/icons/LookIcons.h"

void KwCLAF_GateSeqSizeMenu::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                           juce::ComboBox& box)
{
    g.fillAll (KnobLook::readColour (box, "bgcolor", "ff000000"));

    // The text is the label placed by positionComboBoxText; the box adds only the arrow.
    const float side = 0.3f * static_cast<float> (height);
    // A height of 40 gives a 12-pixel square whose right and lower sides lie on the box's edges.
    const juce::Rectangle<float> corner (static_cast<float> (width) - side, static_cast<float> (height) - side, side, side);
    g.setColour (box.findColour (juce::ComboBox::textColourId));
    g.fillPath (KnobLook::fittedCopy (LookIcons::comboArrow(), corner, true));
}

juce::Font KwCLAF_GateSeqSizeMenu::getComboBoxFont (juce::ComboBox& box)
{
    // An empty text counts as short too. With a height of 20 and the default size, "8" gets 12
    // points, while "16" gets 7.8, rounded to 8.
    const float share = box.getText().length() < 2 ? 1.0f : 0.65f;
    const float points = static_cast<float> (juce::roundToInt (static_cast<float> (box.getHeight())
                                                               * static_cast<float> (KnobLook::readDouble (box, "fontsize", 0.6))
                                                               * share));
    return juce::Font (getEmbeddedTypeface (KnobLook::readText (box, "fontface", "Medium"))).withPointHeight (points);
}

void KwCLAF_GateSeqSizeMenu::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // The tenth left free on the right keeps the text's centre a little left of the box's centre:
    // a 100-pixel box gives a 90-pixel label.
    label.setBounds (0, 0, box.getWidth() - juce::roundToInt (0.1f * static_cast<float> (box.getWidth())), box.getHeight() - 1);
    label.setFont (getComboBoxFont (box));

    // Only real changes, so that laying the label out does not repaint it again and again.
    if (label.getJustificationType() != juce::Justification::centred)
        label.setJustificationType (juce::Justification::centred);
    // Long texts may be squeezed to a tenth of their width before they are cut short.
    if (! juce::approximatelyEqual (label.getMinimumHorizontalScale(), 0.1f))
        label.setMinimumHorizontalScale (0.1f);
}
