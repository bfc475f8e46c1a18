/*
 * Paints in layers, each over the last: the background, then the frame, then the name. A disabled
 * label still gets the first two, with its background darkened.
 */
#include "gui/look/labels/KwCLAF_Label2.h"

#include "gui/look/KnobPathHelper.h"

void KwCLAF_Label2::drawLabel (juce::Graphics& g, juce::Label& label)
{
    const bool enabled = label.isEnabled();
    const auto background = KnobLook::readColour (label, "bgcolor", "ff000000");
    g.fillAll (enabled ? background : background.darker (0.5f));

    const float w = static_cast<float> (label.getWidth()), h = static_cast<float> (label.getHeight());

    if (KnobLook::readInt (label, "outline", 0) == 1)
    {
        g.setColour (juce::Colour (0xff808080));
        // A stroke 0.5 thick centred 0.5 inside the edge covers 0.25 to 0.75, so it is not clipped
        // by the label's bounds.
        g.drawRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 2.0f, 0.5f);
    }

    // A disabled macro shows no name.
    if (enabled)
        drawFittedTextInRect (g, label.getText(), KnobLook::readText (label, "fontface", "Medium"),
                              label.getLocalBounds().toFloat(),
                              static_cast<float> (KnobLook::readDouble (label, "fontsize", 0.6)),
                              label.findColour (juce::Label::textColourId), label.getJustificationType());
}
