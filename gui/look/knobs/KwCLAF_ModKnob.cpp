/*
 * Draws the amount knob of a modulation slot, choosing its face anew on each paint from the
 * slider's properties and enabled state. The indicator face is tested first and returns at once,
 * so it hides the source, the ring and the hover brackets. Otherwise the slider shows either the
 * add icon or the source disc with its amount ring, icon and name, and the hover brackets go on
 * top of both. The add icon is decoded once in the constructor; the other icons come from the
 * shared path helper.
 */
#include "gui/look/knobs/KwCLAF_ModKnob.h"

namespace
{
// The add icon in the framework's path stream format: a disc of radius 600 about (600, 600),
// counter-clockwise, and a plus sign drawn clockwise inside it, so with non-zero winding the
// plus is a hole. 230 bytes of commands; two zero bytes follow the end mark.
const unsigned char addIconData[] = {
    0x6e, 0x6d, 0x00, 0x00, 0x16, 0x44, 0x00, 0x00, 0x00, 0x00, 0x62, 0x83, 0x50, 0x86, 0x43, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x83, 0x50, 0x86, 0x43, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x16, 0x44, 0x62, 0x00, 0x00, 0x00, 0x00, 0xbe, 0xd7, 0x68, 0x44, 0x83, 0x50, 0x86, 0x43,
    0x00, 0x00, 0x96, 0x44, 0x00, 0x00, 0x16, 0x44, 0x00, 0x00, 0x96, 0x44, 0x62, 0xbe, 0xd7, 0x68,
    0x44, 0x00, 0x00, 0x96, 0x44, 0x00, 0x00, 0x96, 0x44, 0xbe, 0xd7, 0x68, 0x44, 0x00, 0x00, 0x96,
    0x44, 0x00, 0x00, 0x16, 0x44, 0x62, 0x00, 0x00, 0x96, 0x44, 0x83, 0x50, 0x86, 0x43, 0xbe, 0xd7,
    0x68, 0x44, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x16, 0x44, 0x00, 0x00, 0x00, 0x00, 0x63, 0x6d,
    0x79, 0x19, 0xfc, 0x43, 0xa6, 0xeb, 0x82, 0x43, 0x6c, 0x44, 0xf3, 0x2d, 0x44, 0xa6, 0xeb, 0x82,
    0x43, 0x6c, 0x44, 0xf3, 0x2d, 0x44, 0x79, 0x19, 0xfc, 0x43, 0x6c, 0x2d, 0x8a, 0x6a, 0x44, 0x79,
    0x19, 0xfc, 0x43, 0x6c, 0x2d, 0x8a, 0x6a, 0x44, 0x44, 0xf3, 0x2d, 0x44, 0x6c, 0x44, 0xf3, 0x2d,
    0x44, 0x44, 0xf3, 0x2d, 0x44, 0x6c, 0x44, 0xf3, 0x2d, 0x44, 0x2d, 0x8a, 0x6a, 0x44, 0x6c, 0x79,
    0x19, 0xfc, 0x43, 0x2d, 0x8a, 0x6a, 0x44, 0x6c, 0x79, 0x19, 0xfc, 0x43, 0x44, 0xf3, 0x2d, 0x44,
    0x6c, 0xa6, 0xeb, 0x82, 0x43, 0x44, 0xf3, 0x2d, 0x44, 0x6c, 0xa6, 0xeb, 0x82, 0x43, 0x79, 0x19,
    0xfc, 0x43, 0x6c, 0x79, 0x19, 0xfc, 0x43, 0x79, 0x19, 0xfc, 0x43, 0x6c, 0x79, 0x19, 0xfc, 0x43,
    0xa6, 0xeb, 0x82, 0x43, 0x63, 0x65, 0x00, 0x00
};

const juce::PathStrokeType thinEdge (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);
} // namespace

KwCLAF_ModKnob::KwCLAF_ModKnob()
{
    // Reading stops at the end mark, so the two trailing bytes counted by sizeof are not
    // interpreted.
    addIconPath.loadPathFromData (addIconData, sizeof (addIconData));
}

void KwCLAF_ModKnob::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                       float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const int w = slider.getWidth();
    const int h = slider.getHeight();
    const float side = static_cast<float> (juce::jmin (w, h));

    // The centred square, half a pixel in on every side.
    const float x0 = static_cast<float> (w) / 2.0f - side / 2.0f + 0.5f;
    // A 40 x 30 slider gives side 30, so the square starts at (5.5, 0.5) and is 29 px across.
    const float y0 = static_cast<float> (h) / 2.0f - side / 2.0f + 0.5f;
    const float d = juce::jmax (side - 1.0f, 0.0f);

    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);

    if (KnobLook::readInt (slider, "indicator", 0) > 0)
    {
        g.fillAll (background);
        g.setColour (juce::Colour (0xff000000));
        g.fillEllipse (x0, y0, d, d);
        // The inner disc is inset by 1 px all round, which leaves the black one showing as a thin
        // rim.
        const float inner = juce::jmax (d - 2.0f, 0.0f);
        g.setColour (textColour.brighter (0.3f).withAlpha (0.8f));
        g.fillEllipse (x0 + 1.0f, y0 + 1.0f, inner, inner);
        return;
    }

    const bool enabled = slider.isEnabled();
    const auto sourceName = KnobLook::readText (slider, "modsrc", "-");
    // A disabled slider counts as unassigned even when it has a source, so it shows the outlined
    // add icon and not the source name.
    const bool assigned = sourceName != "-" && enabled;

    g.fillAll (background);

    if (! assigned)
    {
        const auto outline = slider.findColour (juce::Slider::rotarySliderOutlineColourId);
        const auto icon = KnobLook::fittedCopy (addIconPath, { x0, y0, d, d }, true);

        if (enabled)
        {
            g.setColour (outline);
            g.fillPath (icon);
        }
        else
        {
            g.setColour (outline.darker (0.1f));
            g.strokePath (icon, thinEdge);
        }
    }
    else
    {
        g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId).darker (0.1f));
        g.fillEllipse (x0, y0, d, d);

        // The ring: a band 0.15 of its radius wide at the rim, the value's angle measured from the top.
        const float cx = static_cast<float> (x) + static_cast<float> (width) / 2.0f;
        const float cy = static_cast<float> (y) + static_cast<float> (height) / 2.0f;
        // The ring's outer radius is about 0.377 of side, well inside the disc. Its centre comes
        // from the rectangle passed in while the disc uses the slider's size, so the two are
        // concentric only when that rectangle is centred on the slider.
        const float r2 = 0.49f * side * 0.77f;
        // Mid-travel is angle zero and the sign gives the direction. With a 288 degree sweep, a
        // position of 0.75 gives 0.25 x 288 = 72 degrees clockwise from the top.
        const float a = (sliderPos - 0.5f) * (rotaryEndAngle - rotaryStartAngle);
        juce::Path ring;

        if (KnobLook::readInt (slider, "polindex", 0) == 0)
        {
            // The arc starts 0.1 radians off the top on the side the value lies; at exactly 0.5
            // both ends are zero and nothing is filled.
            const float from = sliderPos > 0.5f ? 0.1f : (sliderPos < 0.5f ? -0.1f : 0.0f);
            const float to = sliderPos == 0.5f ? 0.0f : a;
            ring.addPieSegment (cx - r2, cy - r2, 2.0f * r2, 2.0f * r2, from, to, 0.85f);
        }
        else
        {
            // Each half covers 0.8 of the angle, so 72 degrees becomes 57.6 either side of the
            // top. The shape is the same for either sign of the angle, which is why a negative
            // amount has to be shown by mirroring it about the centre line.
            ring.addPieSegment (cx - r2, cy - r2, 2.0f * r2, 2.0f * r2, -0.8f * a, 0.8f * a, 0.85f);

            // A negative amount hangs from the bottom instead.
            if (slider.getValue() < 0.0)
                ring.applyTransform (juce::AffineTransform::scale (1.0f, -1.0f, cx, cy));
        }

        ring.closeSubPath();
        g.setColour (slider.findColour (juce::Slider::trackColourId).brighter (0.05f).brighter (0.8f));
        g.fillPath (ring);

        // The inset is taken from the width and used on all four sides; the clamps keep the box
        // from going negative when the slider is much wider than high.
        const int inset = static_cast<int> (0.12f * static_cast<float> (w));
        const juce::Rectangle<float> labelBox (static_cast<float> (inset), static_cast<float> (inset),
                                               static_cast<float> (juce::jmax (w - 2 * inset, 0)),
                                               static_cast<float> (juce::jmax (h - 2 * inset, 0)));

        // The leading number of the source name picks the icon: "3" gives index 2. A name without
        // one parses as 0 and is clamped to index 0, and numbers above 8 use index 7, so the
        // helper must hold at least eight paths.
        const int icon = juce::jlimit (0, 7, sourceName.getIntValue() - 1);
        const auto& iconPath = knobPaths->sourceIconPaths[static_cast<size_t> (icon)];
        if (! iconPath.isEmpty())
        {
            g.setColour (textColour);
            g.fillPath (KnobLook::fittedCopy (iconPath, labelBox, true));
        }

        // A single character has room for a larger default size; a "fontsize" property overrides
        // either default.
        const double defaultSize = sourceName.length() == 1 ? 0.95 : 0.65;
        drawFittedText (g, sourceName, "Numb", labelBox,
                        static_cast<float> (KnobLook::readDouble (slider, "fontsize", defaultSize)), textColour,
                        juce::Justification::centred);
    }

    if (KnobLook::isHovered (slider))
    {
        g.setColour (slider.findColour (juce::Slider::textBoxOutlineColourId).darker (0.5f));
        g.strokePath (KnobLook::fittedCopy (knobPaths->slotFramePath,
                                            { 0.5f, 0.5f, static_cast<float> (juce::jmax (w - 1, 0)),
                                              static_cast<float> (juce::jmax (h - 1, 0)) },
                                            true),
                      juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}
