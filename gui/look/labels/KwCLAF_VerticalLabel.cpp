/*
 * Lays the title out horizontally, turns the glyph outlines a quarter turn anticlockwise about the
 * label's centre and fills them as one path. The graphics context itself is never rotated.
 */
#include "gui/look/labels/KwCLAF_VerticalLabel.h"

#include "gui/look/KnobPathHelper.h"

void KwCLAF_VerticalLabel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    g.fillAll (KnobLook::readColour (label, "bgcolor", "ff000000"));

    const float w = static_cast<float> (label.getWidth()), h = static_cast<float> (label.getHeight());
    const auto font = juce::Font (getEmbeddedTypeface (KnobLook::readText (label, "fontface", "SemiBold")))
                          .withHeight (w * static_cast<float> (KnobLook::readDouble (label, "fontsize", 0.6)));

    // Laid out across a box ten widths long about the label's centre, then turned to read upwards.
    juce::GlyphArrangement glyphs;
    // For a width of 20 the box runs from x = -90 to 110, centred on 10 like the rotation below.
    // Its left end becomes the bottom after the turn, so left-justified text starts there.
    // Squeezing depends on the ten widths, not on the label's height.
    glyphs.addFittedText (font, label.getText(), -4.5f * w, 0.0f, 10.0f * w, h, label.getJustificationType(), 1, 0.01f);

    juce::Path text;
    glyphs.createPath (text);
    // One and a half pi is 270 degrees clockwise on screen, which points the text's reading
    // direction upwards.
    text.applyTransform (juce::AffineTransform::rotation (juce::MathConstants<float>::pi * 1.5f, w / 2.0f, h / 2.0f));

    g.setColour (label.findColour (juce::Label::textColourId)
                     .withAlpha (static_cast<juce::uint8> (label.isEnabled() ? 0xff : 0x61)));
    g.fillPath (text);
}
