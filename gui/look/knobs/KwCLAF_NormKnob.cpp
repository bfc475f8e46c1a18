/*
 * Provides the geometry and shared drawing steps of the normal and flat knobs, and paints the
 * normal face. The NormKnobGeometry constructor reads the slider's size and state once, and the
 * other methods work from those stored results. Each paint builds a new geometry, has buildPaths
 * refill the look's path members, then layers track, rings, marker, body, pointer, name and hover
 * frame, with side labels last. The path members are scratch storage shared by all sliders using
 * the look, so nothing in them may be relied on between paints.
 */
#include "gui/look/knobs/KwCLAF_NormKnob.h"

namespace
{
const juce::PathStrokeType edgeStroke (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

// The angles run a full turn from the top, and closing the subpath joins the ends so the circle
// can be filled or scaled as one shape.
juce::Path circle (float cx, float cy, float radius)
{
    juce::Path path;
    path.addCentredArc (cx, cy, radius, radius, 0.0f, 0.0f, juce::MathConstants<float>::twoPi, true);
    path.closeSubPath();
    return path;
}
} // namespace

NormKnobGeometry::NormKnobGeometry (const juce::Slider& slider, int widthArgument, float sliderPos,
                                    float rotaryStartAngle, float rotaryEndAngle)
    : w (slider.getWidth()),
      h (slider.getHeight())
{
    innerWidth = static_cast<float> (juce::jmax (w - 2, 0));
    innerHeight = static_cast<float> (juce::jmax (h - 2, 0));
    // A 60 x 80 slider gives r = 29 and a centre of (30, 31.6), the last 1.6 being the lift of
    // 0.02 x 80. A 100 x 60 slider also gives r = 29, with its centre at (50, 30). Sliders under 2
    // px give r = 0.
    r = static_cast<float> (juce::jmax (juce::jmin (w, h) - 2, 0)) / 2.0f;

    // A knob at least as tall as wide sits at the top with its name below; a wide one is centred.
    centreX = 1.0f + innerWidth / 2.0f;
    centreY = 1.0f + r + (h >= w ? 0.02f * static_cast<float> (h) : 0.0f);

    thickness = juce::jmax (0.05f * static_cast<float> (widthArgument), 1.0f);
    valueAngle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);

    active = KnobLook::isActive (slider);
    // Being active is part of this flag, so an inactive knob shows neither the centre marker nor
    // the side labels.
    centred = active && KnobLook::readInt (slider, "iscenter", 0) != 0;
    hovered = KnobLook::isHovered (slider);
}

void NormKnobGeometry::buildPaths (juce::Path& track, juce::Path& body, juce::Path& hub, juce::Path& pointer) const
{
    // Both arcs start new subpaths, so no line joins them. Their factors must match the ring
    // radii: 0.95 is passed in by drawRings and 0.76 is fixed in drawSlotRings, so changing one
    // here alone would move a ring off its track.
    juce::Path arcs;
    for (const float factor : { 0.95f, 0.76f })
        arcs.addCentredArc (centreX, centreY, factor * r, factor * r, 0.0f, KnobLook::trackStartAngle,
                            KnobLook::trackEndAngle, true);

    juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (track, arcs);

    body = circle (centreX, centreY, 0.57f * r);
    hub = body;
    hub.applyTransform (juce::AffineTransform::scale (0.6f, 0.6f, centreX, centreY));

    // The caller's path still holds the bar from the previous paint, and addRectangle appends, so
    // it must be emptied first.
    pointer.clear();
    // With r = 29 the bar is about 6.7 px wide and runs from 16.5 px above the origin to 1.2 px
    // above it, just short of the centre.
    pointer.addRectangle (-0.115f * r, -0.57f * r, 0.23f * r, 0.53f * r);
}

juce::AffineTransform NormKnobGeometry::pointerTransform() const
{
    // Rotation has to come before translation; in the other order the bar would circle the
    // slider's top-left corner.
    return juce::AffineTransform::rotation (valueAngle).translated (centreX, centreY);
}

void NormKnobGeometry::drawRings (juce::Graphics& g, const juce::Slider& slider) const
{
    if (! active)
        return;

    const KnobRingGeometry rings { centreX, centreY, r, valueAngle, KnobLook::trackStartAngle,
                                   KnobLook::trackEndAngle, KnobLook::sweepPerUnit, thickness };

    rings.drawSlotRings (g, slider, 0.95f, KnobRingGeometry::Shading::knob);
}

void NormKnobGeometry::drawCentreMarker (juce::Graphics& g, const juce::Slider& slider,
                                         const KnobPathHelper& paths) const
{
    // The marker scales with the dial: innerWidth 58 and r 29 give m of about 4.7, so the box is
    // about 6.1 x 4.7 px at the top edge.
    const float m = 0.09f * juce::jmax (innerWidth - 0.2f * r, 0.0f);
    const juce::Rectangle<float> box (centreX - 0.65f * m, 0.0f, 1.3f * m, m);

    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (0.8f));
    g.fillPath (KnobLook::fittedCopy (paths.centreMarkerPath, box, false));
}

void NormKnobGeometry::drawName (juce::Graphics& g, const juce::Slider& slider) const
{
    // The name takes the rows below 84 % of the height, less one at the bottom: at 80 px high it
    // starts at row 67 and is 12 px tall.
    const int top = static_cast<int> (0.84f * static_cast<float> (h));
    const juce::Rectangle<float> box (0.0f, static_cast<float> (top), static_cast<float> (w),
                                      static_cast<float> (juce::jmax (h - top - 1, 0)));

    drawFittedText (g, slider.getName(), KnobLook::readText (slider, "fontface", "Medium"), box,
                    static_cast<float> (KnobLook::readDouble (slider, "fontsize", 0.99)),
                    slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (0.8f),
                    juce::Justification::centred);
}

void NormKnobGeometry::drawHoverFrame (juce::Graphics& g, const juce::Slider& slider, const KnobPathHelper& paths) const
{
    g.setColour (slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (0.9f));
    g.fillPath (KnobLook::fittedCopy (paths.hoverFramePath, { 1.0f, 1.0f, innerWidth, innerHeight }, false));
}

void NormKnobGeometry::drawSideLabels (juce::Graphics& g, const juce::Slider& slider) const
{
    const int x = static_cast<int> (0.05f * static_cast<float> (w));
    const int y1 = static_cast<int> (0.73f * static_cast<float> (h));
    const int y2 = static_cast<int> (0.9f * static_cast<float> (h));
    // Both labels share this one box and are pushed to opposite ends by their justification.
    const juce::Rectangle<float> box (static_cast<float> (x), static_cast<float> (juce::jmin (y1, y2)),
                                      static_cast<float> (juce::jmax (w - 2 * x, 0)),
                                      static_cast<float> (juce::jmax (y2 - y1, 0)));

    // The name must match exactly, including case; the letters are drawn at a smaller factor than
    // the signs.
    const bool stereo = slider.getName() == "Pan" || slider.getName() == "Haas";
    const auto colour = slider.findColour (juce::Slider::textBoxTextColourId).withAlpha (0.8f);
    const float factor = stereo ? 1.1f : 1.5f;

    drawFittedText (g, stereo ? "L" : "-", "Bold", box, factor, colour, juce::Justification::left);
    drawFittedText (g, stereo ? "R" : "+", "Bold", box, factor, colour, juce::Justification::right);
}

void KwCLAF_NormKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const NormKnobGeometry k (slider, width, sliderPos, rotaryStartAngle, rotaryEndAngle);

    k.buildPaths (trackPath, bodyPath, hubPath, pointerPath);

    g.setColour (slider.findColour (juce::Slider::textBoxBackgroundColourId));
    g.fillPath (trackPath);

    k.drawRings (g, slider);

    if (k.centred)
        k.drawCentreMarker (g, slider, *knobPaths);

    // This disc is 0.62 r, wider than the 0.57 r body from buildPaths. It covers the pointer's
    // full reach, and its outer part stays visible as a rim round the shaded inner disc.
    const auto disc = circle (k.centreX, k.centreY, 0.62f * k.r);
    g.setColour (k.active ? KnobLook::readColour (slider, "thumbbgcolor", "0xff2d2d1f")
                          : slider.findColour (juce::Slider::backgroundColourId).darker (0.4f));
    g.fillPath (disc);

    if (k.active)
    {
        // The inner disc is 0.86 x 0.62 = 0.533 r, so the pointer tip at 0.57 r overlaps the rim.
        // The gradient runs down the unrotated bounds, so the light stays at the top whatever the
        // value.
        auto inner = disc;
        inner.applyTransform (juce::AffineTransform::scale (0.86f, 0.86f, k.centreX, k.centreY));
        const auto innerBounds = inner.getBounds();
        const auto thumb = slider.findColour (juce::Slider::thumbColourId);
        g.setGradientFill (juce::ColourGradient (thumb.brighter (0.1f), k.centreX, innerBounds.getY(),
                                                 thumb.darker (0.55f), k.centreX, innerBounds.getBottom(), false));
        g.fillPath (inner);

        juce::Path pointer;
        // The bounds are taken while the bar is still upright; after rotation they would describe
        // a larger box and the rounded bar would have the wrong shape.
        const auto bar = pointerPath.getBounds();
        pointer.addRoundedRectangle (bar.getX(), bar.getY(), bar.getWidth(), bar.getHeight(), 2.0f);
        pointer.applyTransform (k.pointerTransform());
        g.setColour (juce::Colour (0xffeaeae1));
        g.fillPath (pointer);
        g.setColour (juce::Colour (0xff2d2d1f));
        g.strokePath (pointer, edgeStroke);

        k.drawName (g, slider);

        if (k.hovered)
            k.drawHoverFrame (g, slider, *knobPaths);
    }

    if (k.centred)
        k.drawSideLabels (g, slider);
}
