/*
 * Paints a slide switch in the background pass: track, caption, outline, then knob. The toggle
 * state picks the word, its side and the knob's side together, so the two stay opposite. A
 * disabled button shows only the empty track.
 */
#include "gui/look/buttons/KwCLAF_PrePostButton.h"

#include "gui/look/buttons/ButtonLook.h"

void KwCLAF_PrePostButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                 bool shouldDrawButtonAsHighlighted, bool)
{
    // Leaves one pixel free on every side, room for the outline, which at its widest reaches 0.6
    // pixels beyond the track.
    const float W = static_cast<float> (juce::jmax (button.getWidth() - 2, 0));
    const float H = static_cast<float> (juce::jmax (button.getHeight() - 2, 0));

    juce::Path track;
    track.addRoundedRectangle (1.0f, 1.0f, W, H, 6.0f);
    g.setColour (button.findColour (juce::TextButton::buttonColourId));
    g.fillPath (track);

    if (! button.isEnabled())
        return;

    const bool on = button.getToggleState();
    drawFittedText (g, on ? "Post" : "Pre", "Medium", { 1.0f + 0.1f * W, 1.0f, 0.8f * W, H },
                    static_cast<float> (KnobLook::readDouble (button, "fontsize", 0.6)),
                    button.findColour (juce::TextButton::textColourOffId),
                    on ? juce::Justification::centredLeft : juce::Justification::centredRight);

    auto outline = KnobLook::readColour (button, "outlinecolor", "ff000000");
    if (shouldDrawButtonAsHighlighted)
        outline = outline.brighter (1.5f);

    g.setColour (outline);
    g.strokePath (track, juce::PathStrokeType (shouldDrawButtonAsHighlighted ? 1.2f : 1.0f));

    // The knob slides to the side the caption leaves free, no wider than 1.1 times its height.
    const float s = juce::jlimit (1.0f, 8.0f, 0.15f * H);
    const float half = W / 2.0f;
    const float kh = juce::jmax (H - 2.0f * s, 0.0f);
    // Each half of the track loses the margin s at both ends. With W = 60 and H = 20, s is 3, kh
    // 14 and room 24, so the knob is 1.1 * 14 = 15.4 wide.
    const float room = on ? juce::jmax (W - half - 2.0f * s, 0.0f) : juce::jmax (half - 2.0f * s, 0.0f);
    const float width = juce::jmin (room, 1.1f * kh);
    // When on, the knob is pushed to the right end of its room: in the same example x is 42.6 and
    // the knob ends at 58, 3 pixels before the track's end at 61.
    const float x = on ? 1.0f + half + s + room - width : 1.0f + s;

    g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
    g.fillRoundedRectangle (x, 1.0f + s, width, kh, 4.0f);
}

void KwCLAF_PrePostButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
