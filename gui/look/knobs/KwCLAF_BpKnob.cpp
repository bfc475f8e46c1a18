/*
 * Draws the band-pass knob from the slider's own size, not from the position and height passed in.
 * BpGeometry turns that size into a dial circle and a text span, and valueTextBox uses the same
 * calculation, so its box matches the one the value is painted in. Painting runs from the back
 * forwards: track, modulation rings, pointer, hover frame, name and value. An inactive slider
 * stops after a half-transparent track.
 */
#include "gui/look/knobs/KwCLAF_BpKnob.h"

namespace
{
struct BpGeometry
{
    // For an 80 x 100 slider the strip is 10 px and knobHeight 90, so the tall branch applies:
    // radius 39, centre (40, 41.8) and span 70.2. The clamps keep radius and span at zero or above
    // for tiny sliders.
    BpGeometry (int width, int height) : w (width), h (height)
    {
        nameStrip = juce::jmin (static_cast<int> (0.1f * static_cast<float> (h)), h);
        knobHeight = h - nameStrip;

        float side = static_cast<float> (knobHeight);
        float offsetY = 0.0f;

        // A tall dial is lifted a little and as wide as the slider; a wide one fills knobHeight.
        if (knobHeight >= w)
        {
            offsetY = 0.02f * static_cast<float> (knobHeight);
            side = static_cast<float> (w);
        }

        radius = juce::jmax (side - 2.0f, 0.0f) / 2.0f;
        centreX = static_cast<float> (w / 2);
        centreY = offsetY + 1.0f + radius;
        span = juce::jmax (static_cast<float> (juce::jmax (w - 2, 0)) - 0.2f * radius, 0.0f);
    }

    juce::Rectangle<int> valueBox() const
    {
        // The insets grow with span up to a cap. At span 70.2 both caps apply (12 and 18), giving
        // a box of 46 x 34 at (17, 25).
        const float ix = juce::jlimit (1.0f, 12.0f, 0.18f * span);
        const float iy = juce::jlimit (1.0f, 18.0f, 0.28f * span);
        const float x = centreX - span / 2.0f + ix;
        const float y = centreY - span / 2.0f + iy;
        const float bw = juce::jmax (span - 2.0f * ix, 0.0f);
        const float bh = juce::jmax (span - 2.0f * iy, 0.0f);
        return { juce::roundToInt (x), juce::roundToInt (y), juce::roundToInt (bw), juce::roundToInt (bh) };
    }

    int w, h, nameStrip, knobHeight;
    float radius, centreX, centreY, span;
};
} // namespace

juce::Rectangle<int> KwCLAF_BpKnob::valueTextBox (int width, int height)
{
    return BpGeometry (width, height).valueBox();
}

void KwCLAF_BpKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                      float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const BpGeometry k (slider.getWidth(), slider.getHeight());
    // The pointer follows the slider's angles while track and rings use the KnobLook constants, so
    // they line up only if the slider is set to the same range.
    const float valueAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const bool active = KnobLook::isActive (slider);
    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);

    juce::Path track;
    track.addCentredArc (k.centreX, k.centreY, k.radius, k.radius, 0.0f, KnobLook::trackStartAngle,
                         KnobLook::trackEndAngle, true);
    // The path is replaced by its own outline, which is why it is filled below rather than
    // stroked.
    juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt).createStrokedPath (track, track);
    g.setColour (KnobLook::withAlphaByte (slider.findColour (juce::Slider::rotarySliderOutlineColourId),
                                          active ? 0xff : 0x80));
    g.fillPath (track);

    if (! active)
        return;

    const KnobRingGeometry rings { k.centreX, k.centreY, k.radius, valueAngle, KnobLook::trackStartAngle,
                                   KnobLook::trackEndAngle, KnobLook::sweepPerUnit,
                                   juce::jmax (0.043f * static_cast<float> (width), 1.0f) };

    rings.drawSlotRings (g, slider, 0.9f, KnobRingGeometry::Shading::master);

    juce::Path pointer;
    // The block is built upright about the origin, from 0.95 to 0.8 of the radius above it, so
    // rotating first and translating second swings it round the dial centre.
    pointer.addRoundedRectangle (-0.1f * k.radius, -0.95f * k.radius, 0.2f * k.radius, 0.15f * k.radius, 2.0f);
    pointer.applyTransform (juce::AffineTransform::rotation (valueAngle).translated (k.centreX, k.centreY));
    g.setColour (juce::Colour (0xffeaeae1));
    g.fillPath (pointer);

    // The frame keeps to the dial and never covers the name strip.
    if (KnobLook::isHovered (slider))
    {
        g.setColour (juce::Colour (0xffcccccc));
        g.fillPath (KnobLook::fittedCopy (knobPaths->hoverFramePath,
                                          { 1.0f, 1.0f, static_cast<float> (juce::jmax (k.w - 2, 0)),
                                            static_cast<float> (juce::jmax (k.knobHeight - 2, 0)) },
                                          false));
    }

    // The name starts 0.35 of span below the centre; capping it at the slider height keeps the box
    // height from going negative.
    const int nameTop = juce::jmin (static_cast<int> (k.centreY - k.span / 2.0f + 0.85f * k.span), k.h);
    drawFittedText (g, slider.getName(), "Medium",
                    { 0.0f, static_cast<float> (nameTop), static_cast<float> (k.w), static_cast<float> (k.h - nameTop) },
                    static_cast<float> (KnobLook::readDouble (slider, "fontsize", 0.7)), textColour,
                    juce::Justification::centred);

    drawFittedText (g, slider.getTextFromValue (slider.getValue()), "Medium", k.valueBox().toFloat(), 0.3f, textColour,
                    juce::Justification::centred);
}
