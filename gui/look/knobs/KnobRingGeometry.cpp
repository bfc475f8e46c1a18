/*
 * Draws modulation depths as arcs that start at the knob's value angle. drawSlotRings reads each
 * slot's properties and passes them to one of two shading variants, which both end in drawRing.
 * That turns depth into an angle, limits it to the track and fills the arc.
 */
#include "gui/look/knobs/KnobRingGeometry.h"

#include "gui/look/KnobPathHelper.h"

float KnobRingGeometry::clampToTrack (float angle) const noexcept
{
    return angle < startAngle ? startAngle : juce::jmin (angle, endAngle);
}

void KnobRingGeometry::drawRing (juce::Graphics& g, float cx, float depth, int polarity, float radiusFactor,
                                 juce::Colour colour, float darkerBy, float brighterBy) const
{
    const float r = radiusFactor * radius;
    // The sign is kept, so a negative depth sweeps back from the value angle.
    const float sweep = sweepPerUnit * depth;
    const juce::PathStrokeType stroke (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt);

    const auto fillArc = [&] (float toAngle, juce::Colour arcColour)
    {
        juce::Path arc, outline;
        // Only the far end has been clamped; valueAngle is used as it stands.
        arc.addCentredArc (cx, centreY, r, r, 0.0f, valueAngle, toAngle, true);
        stroke.createStrokedPath (outline, arc);
        g.setColour (arcColour);
        g.fillPath (outline);
    };

    // Polarity 1 splits the sweep evenly about the value: a sweep of 2 radians reaches 1 to each
    // side. A negative depth swaps the darker and brighter sides. Any other polarity gives one arc
    // with the full sweep.
    if (polarity == 1)
    {
        fillArc (clampToTrack (valueAngle - sweep * 0.5f), colour.darker (darkerBy));
        fillArc (clampToTrack (valueAngle + sweep * 0.5f), colour.brighter (brighterBy));
    }
    else
    {
        fillArc (clampToTrack (valueAngle + sweep), colour);
    }
}

void KnobRingGeometry::drawKnobModRings (juce::Graphics& g, float depth, int polarity, float radiusFactor,
                                         juce::Colour colour) const
{
    drawRing (g, centreX, depth, polarity, radiusFactor, colour, 0.35f, 0.15f);
}

void KnobRingGeometry::drawModulationRing (juce::Graphics& g, float depth, int polarity, float radiusFactor,
                                           juce::Colour colour) const
{
    // The centre is cut to a whole pixel, 50.5 becoming 50, whereas drawKnobModRings keeps the
    // fraction.
    drawRing (g, static_cast<float> (static_cast<int> (centreX)), depth, polarity, radiusFactor, colour, 0.25f, 0.25f);
}

void KnobRingGeometry::drawSlotRings (juce::Graphics& g, const juce::Component& slider, float outerFactor,
                                      Shading shading) const
{
    for (int slot = 1; slot <= 2; ++slot)
    {
        const auto n = juce::String (slot);
        // A missing depth reads as 0 and the slot is skipped, so its other properties matter only
        // for a nonzero depth.
        const double depth = KnobLook::readDouble (slider, "Mod" + n, 0.0);
        if (depth == 0.0)
            continue;

        const int polarity = KnobLook::readInt (slider, "polindex" + n, 0);
        // Only slot 1 follows outerFactor; slot 2 stays at 0.76 of the radius.
        const float factor = slot == 1 ? outerFactor : 0.76f;
        const auto colour = KnobLook::readColour (slider, "mod" + n + "trkcolor", "0xff202020");

        if (shading == Shading::knob)
            drawKnobModRings (g, static_cast<float> (depth), polarity, factor, colour);
        else
            drawModulationRing (g, static_cast<float> (depth), polarity, factor, colour);
    }
}
