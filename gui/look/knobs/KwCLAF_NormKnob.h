#pragma once

#include "gui/look/KnobPathHelper.h"
#include "gui/look/knobs/KnobRingGeometry.h"

/** The normal knob look of the filter panels: two track arcs, up to two modulation rings on
    them, a shaded body with a pointer bar, the knob's name below, a hover frame and, for a
    centre-detented knob, a centre marker and side labels. Drawn entirely from the slider's size,
    colour ids and the properties its knob control writes ("Mod1", "Mod2", "polindex1",
    "polindex2", "mod1trkcolor", "mod2trkcolor", "iscenter", "thumbbgcolor", "fontsize",
    "fontface"). One shared instance; paint writes its path members, so paint only on the
    message thread. The flat look shares its members and draws its own face. */
class KwCLAF_NormKnob : public KwCLAF_Base
{
public:
    KwCLAF_NormKnob() = default;

    void drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider) override;

protected:
    juce::SharedResourcePointer<KnobPathHelper> knobPaths;
    juce::Path trackPath, bodyPath, hubPath, pointerPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_NormKnob)
};

/** What the normal and flat knob looks share: the geometry from the slider's own size, the
    track, body, hub and pointer shapes, and the parts drawn the same way by both. */
struct NormKnobGeometry
{
    NormKnobGeometry (const juce::Slider& slider, int widthArgument, float sliderPos, float rotaryStartAngle,
                      float rotaryEndAngle);

    int w = 0, h = 0;
    float innerWidth = 0.0f;   // the bounds less 1 px on every side
    float innerHeight = 0.0f;
    float r = 0.0f;            // knob radius
    float centreX = 0.0f, centreY = 0.0f;
    float thickness = 1.0f;    // track stroke
    float valueAngle = 0.0f;
    bool active = false, centred = false, hovered = false;

    /** The two track arcs at 0.95 r and 0.76 r (stroked), the body circle (0.57 r), the hub
        (0.342 r) and the upright pointer bar about the origin. */
    void buildPaths (juce::Path& track, juce::Path& body, juce::Path& hub, juce::Path& pointer) const;
    /** Moves a shape drawn about the origin to the centre, turned to the value. */
    juce::AffineTransform pointerTransform() const;

    /** Slot 1 on the outer arc, slot 2 on the inner one; only for an active knob. */
    void drawRings (juce::Graphics& g, const juce::Slider& slider) const;
    void drawCentreMarker (juce::Graphics& g, const juce::Slider& slider, const KnobPathHelper& paths) const;
    void drawName (juce::Graphics& g, const juce::Slider& slider) const;
    void drawHoverFrame (juce::Graphics& g, const juce::Slider& slider, const KnobPathHelper& paths) const;
    /** "-" and "+", or "L" and "R" for a knob named "Pan" or "Haas". */
    void drawSideLabels (juce::Graphics& g, const juce::Slider& slider) const;
};
