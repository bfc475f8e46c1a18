#pragma once

#include "gui/look/KnobPathHelper.h"

/** What the button looks share: the state words they draw from, the rounded body whose corners
    square off where the button joins a neighbour, and icons fitted into a box. Component
    properties are read with KnobLook's readers (through their text, defaults when missing). */
namespace ButtonLook
{
/** Held down by the mouse (the button's down state). */
bool isPressed (const juce::Button& button);

/** Toggled on or held down. */
bool isLit (const juce::Button& button);

/** The rectangle (0.5, 0.5, w - 1, h - 1) with rounded corners, each square where the button is
    connected on either of that corner's edges; empty when w - 1 or h - 1 is not positive. */
juce::Path connectedBody (const juce::Button& button, float cornerSize);

/** The path scaled by factor about the centre of the box. */
juce::Path scaledAbout (const juce::Path& path, float factor, juce::Rectangle<float> box);

/** The rectangle path (0.5, 0.5, max (w - 1, 0), max (h - 1, 0)): a frame along the edge pixels. */
juce::Path edgeFrame (const juce::Component& c);

/** (0, inset, w, h - 2 inset) in whole pixels: the full width, inset pixels off top and bottom. */
juce::Rectangle<float> bandBox (const juce::Component& c, int inset);

/** (m, m, w - 2m, h - 2m) in whole pixels, sizes below 0 taken as 0. */
juce::Rectangle<float> insetBox (const juce::Component& c, int inset);

/** The small selector cell: the button colour over the whole button, then the connected body
    with 1.5 px corners, filled in the on colour while enabled and toggled, edged 1 px in the
    given colour and again in the on colour while enabled and hovered. */
void drawCell (juce::Graphics& g, juce::Button& button, juce::Colour outline, bool hovered);

/** A curve stroked into the box 20 % of the height in from every side (nothing while disabled):
    the on text colour while toggled, else the off text colour, brighter under the mouse. */
void strokeInsetIcon (juce::Graphics& g, juce::Button& button, const juce::Path& icon, float thickness);
} // namespace ButtonLook
