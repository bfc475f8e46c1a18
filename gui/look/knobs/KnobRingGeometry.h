#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Where a rotary knob's modulation rings go, and the two ring painters the knob looks share.
    Angles follow the framework's rotary convention: 0 straight up, clockwise positive. */
struct KnobRingGeometry
{
    float centreX = 0.0f;
    float centreY = 0.0f;
    float radius = 0.0f;
    float valueAngle = 0.0f;
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    float sweepPerUnit = 0.0f;
    float thickness = 1.0f;

    /** One ring at radiusFactor x radius, starting at the value and sweeping depth x
        sweepPerUnit along the track (backwards for a negative depth), cut at the track ends.
        Polarity 1 splits it both ways from the value: the lower half darker(0.35), the upper
        brighter(0.15); any other polarity draws one arc in the plain colour. */
    void drawKnobModRings (juce::Graphics& g, float depth, int polarity, float radiusFactor, juce::Colour colour) const;

    /** The same about the whole-pixel centre (centreX truncated), shaded darker(0.25) and
        brighter(0.25); the ring of the master, macro and band-pass looks. */
    void drawModulationRing (juce::Graphics& g, float depth, int polarity, float radiusFactor, juce::Colour colour) const;

    /** Which painter the two ring slots use. */
    enum class Shading
    {
        knob,  // drawKnobModRings
        master // drawModulationRing
    };

    /** The knob's two modulation slots, slot 1 then slot 2, from the properties its knob
        control writes ("Mod" + N, "polindex" + N, "mod" + N + "trkcolor"): slot 1 at
        outerFactor x radius, slot 2 at 0.76 x radius; a depth of exactly 0 draws no ring. */
    void drawSlotRings (juce::Graphics& g, const juce::Component& slider, float outerFactor, Shading shading) const;

private:
    void drawRing (juce::Graphics& g, float cx, float depth, int polarity, float radiusFactor, juce::Colour colour,
                   float darkerBy, float brighterBy) const;
    float clampToTrack (float angle) const noexcept;
};
