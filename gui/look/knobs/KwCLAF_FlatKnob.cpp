/*
 * Paints the flat face with the geometry and shared parts of NormKnobGeometry, refilling the
 * inherited path members on each paint before using them. The background goes down first, then
 * track, rings and marker, so the translucent body tints whatever lies beneath it.
 */
#include "gui/look/knobs/KwCLAF_FlatKnob.h"

void KwCLAF_FlatKnob::drawRotarySlider (juce::Graphics& g, int, int, int width, int, float sliderPos,
                                        float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const NormKnobGeometry k (slider, width, sliderPos, rotaryStartAngle, rotaryEndAngle);

    k.buildPaths (trackPath, bodyPath, hubPath, pointerPath);

    const auto background = slider.findColour (juce::Slider::backgroundColourId);
    g.fillAll (background);
    g.setColour (background.brighter (0.1f));
    g.fillPath (trackPath);

    k.drawRings (g, slider);

    if (k.centred)
        k.drawCentreMarker (g, slider, *knobPaths);

    g.setColour (KnobLook::withAlphaByte (slider.findColour (juce::Slider::rotarySliderOutlineColourId), 71));
    g.fillPath (bodyPath);

    if (k.active)
    {
        const auto thumb = slider.findColour (juce::Slider::thumbColourId);
        g.setColour (thumb);
        g.fillPath (hubPath);
        // The transform applies to this fill alone; pointerPath itself stays upright about the
        // origin.
        g.fillPath (pointerPath, k.pointerTransform());

        k.drawName (g, slider);

        if (k.hovered)
            k.drawHoverFrame (g, slider, *knobPaths);
    }

    if (k.centred)
        k.drawSideLabels (g, slider);
}
