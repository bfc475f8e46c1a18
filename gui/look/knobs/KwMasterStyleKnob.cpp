/*
 * Paints the face shared by the master and macro knobs, with their differences held in the style
 * values. The dial is sized from the slider's own bounds, and the passed width sets only the ring
 * thickness. Layers go down in order: optional background, track, centre marker, modulation rings,
 * dark body, gradient disc, pointer, name, side labels and hover frame. An inactive knob ends
 * after the body, so it has no rings, pointer, name or labels.
 */
#include "gui/look/knobs/KwMasterStyleKnob.h"

void KwMasterStyleKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                          float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto& paths = *knobPaths;

    const int w = slider.getWidth();
    const int h = slider.getHeight();
    const float fw = static_cast<float> (w);
    const float fh = static_cast<float> (h);

    // The strip t only shortens the height the dial may take.
    const float t = juce::jlimit (1.0f, 12.0f, 0.05f * fh);
    // For a 60 x 80 slider t is 4 and side 76, which exceeds the width, so side becomes 60 and the
    // dial is lowered by 1.6 px. That gives radius 29 and centre (30, 31.6).
    float side = fh - juce::jmin (fh, t);
    float offsetY = 0.0f;

    if (side >= fw)
    {
        offsetY = 0.02f * fh;
        side = fw;
    }

    const float radius = juce::jmax (side - 2.0f, 0.0f) / 2.0f;
    // Integer division puts the dial on a whole pixel: a width of 61 gives 30, not 30.5.
    // drawModulationRing truncates its centre the same way, so the two agree.
    const int wholeCentreX = w / 2;
    const float centreX = static_cast<float> (wholeCentreX);
    const float centreY = offsetY + 1.0f + radius;
    const float span = juce::jmax (static_cast<float> (juce::jmax (w - 2, 0)) - 0.2f * radius, 0.0f);
    const float valueAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    const bool active = KnobLook::isActive (slider);
    const bool hovered = KnobLook::isHovered (slider);
    const bool centreMode = KnobLook::readInt (slider, "iscenter", 0) != 0;
    const auto textColour = slider.findColour (juce::Slider::textBoxTextColourId);

    if (style.fillsBackground)
        g.fillAll (slider.findColour (juce::Slider::backgroundColourId));

    // trackPath is a member that still holds the last painted outline, and adding an arc appends
    // to it, so without this the old track would be drawn again.
    trackPath.clear();
    trackPath.addCentredArc (centreX, centreY, radius, radius, 0.0f, KnobLook::trackStartAngle,
                             KnobLook::trackEndAngle, true);
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (trackPath, trackPath);
    g.setColour (KnobLook::withAlphaByte (slider.findColour (juce::Slider::rotarySliderOutlineColourId),
                                          active ? 0xff : 0x80));
    g.fillPath (trackPath);

    // The marker shows the detent even on an inactive knob.
    if (centreMode)
    {
        // At 60 x 80 span is 52.2, so the marker box runs from 2 to about 7.8 px down and is about
        // 10.4 px wide. Limiting top to bottom keeps its height from going negative.
        const float bottom = 0.15f * span;
        const float top = juce::jmin (static_cast<float> (static_cast<int> (0.03f * fh)), bottom);
        const juce::Rectangle<float> box (centreX - 0.1f * span, top, 0.2f * span, bottom - top);
        g.setColour (textColour.withAlpha (0.8f));
        g.fillPath (KnobLook::fittedCopy (paths.centreMarkerPath, box, false));
    }

    if (active)
    {
        const KnobRingGeometry rings { centreX, centreY, radius, valueAngle, KnobLook::trackStartAngle,
                                       KnobLook::trackEndAngle, KnobLook::sweepPerUnit,
                                       juce::jmax (0.043f * static_cast<float> (width), 1.0f) };

        rings.drawSlotRings (g, slider, 0.9f, KnobRingGeometry::Shading::master);
    }

    // The body is drawn after the rings and for inactive knobs too, where it is the last thing
    // painted.
    juce::Path body;
    body.addCentredArc (centreX, centreY, 0.62f * radius, 0.62f * radius, 0.0f, 0.0f,
                        juce::MathConstants<float>::twoPi, true);
    body.closeSubPath();
    g.setColour (juce::Colour (0xff101010));
    g.fillPath (body);

    if (! active)
        return;

    auto disc = body;
    // The scale leaves the disc at 0.533 of the radius, with the dark body showing round it as a
    // rim.
    disc.applyTransform (juce::AffineTransform::scale (0.86f, 0.86f, centreX, centreY));
    const auto discBounds = disc.getBounds();
    g.setGradientFill (juce::ColourGradient (style.discTop, centreX, discBounds.getY(), style.discBottom, centreX,
                                             discBounds.getBottom(), false));
    g.fillPath (disc);

    juce::Path pointer;
    // The tip is fixed at 0.57 of the radius and pointerHeight extends the bar inwards: 0.48 ends
    // it 0.09 of the radius from the centre, 0.53 ends it at 0.04.
    pointer.addRoundedRectangle (-0.12f * radius, -0.57f * radius, 0.24f * radius, style.pointerHeight * radius, 2.0f);
    pointer.applyTransform (juce::AffineTransform::rotation (valueAngle).translated (centreX, centreY));
    g.setColour (slider.findColour (juce::Slider::thumbColourId));
    g.fillPath (pointer);
    g.setColour (style.pointerOutline);
    g.strokePath (pointer, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // The name takes the lowest 16 % of the slider, less one pixel row.
    const int cut = juce::jmin (static_cast<int> (0.84f * fh), h);
    drawFittedText (g, slider.getName(), KnobLook::readText (slider, "fontface", "Medium"),
                    { 0.0f, static_cast<float> (cut), fw, static_cast<float> (h - cut - juce::jmin (1, h - cut)) },
                    static_cast<float> (KnobLook::readDouble (slider, "fontsize", 0.99)), textColour.withAlpha (0.8f),
                    juce::Justification::centred);

    if (centreMode)
    {
        // With the macro values on a 60 x 80 slider the box starts at (3, 65) and is 54 x 13 px;
        // "-" and "+" sit at its two ends.
        const int lx = static_cast<int> (style.labelInset * fw);
        const int ly1 = static_cast<int> (style.labelTop * fh);
        const int ly2 = static_cast<int> (style.labelBottom * fh);
        const juce::Rectangle<float> box (static_cast<float> (lx), static_cast<float> (juce::jmin (ly1, ly2)),
                                          static_cast<float> (juce::jmax (w - 2 * lx, 0)),
                                          static_cast<float> (juce::jmax (ly2 - ly1, 0)));
        drawFittedText (g, "-", "Medium", box, 1.6f, textColour.withAlpha (0.8f), juce::Justification::left);
        drawFittedText (g, "+", "Medium", box, 1.6f, textColour.withAlpha (0.8f), juce::Justification::right);
    }

    // This point is reached only by an active knob, and the frame surrounds the whole slider, name
    // included.
    if (hovered)
    {
        g.setColour (juce::Colour (0xffcccccc));
        g.fillPath (KnobLook::fittedCopy (paths.hoverFramePath,
                                          { 1.0f, 1.0f, static_cast<float> (juce::jmax (w - 2, 0)),
                                            static_cast<float> (juce::jmax (h - 2, 0)) },
                                          false));
    }
}
