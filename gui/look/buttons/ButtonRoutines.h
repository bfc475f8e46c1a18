#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Button drawing routines that any button look can install as its drawButtonText or
    drawButtonBackground; they read the button's colour ids and component properties as the
    other button looks do. No look of the editor uses them yet. */
namespace ButtonRoutines
{
/** A chevron instead of the caption, 19 % of the height in from every side: pointing left when
    the caption is exactly "<", otherwise right; nothing while disabled. */
void drawArrowButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                          bool shouldDrawButtonAsDown);

/** "bgcolor" over the whole button, then a body with "cornerfactor" corners (square where the
    button joins a neighbour) in the on colour while enabled and lit, else the button colour,
    edged 0.8 px in "outlinecolor" (transparent by default) and 1 px in the on colour, a little
    brighter, while enabled and hovered. */
void drawRoundedButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                  bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown);

/** A framed body and, unless the caption is "----", an icon ("svg" 1: "Menu", "Trash" or
    "Dice") or the caption in "fontface" at "fontsize"; a 2 px frame in the on colour while
    hovered. */
void drawIconOrTextButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                                     bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown);
} // namespace ButtonRoutines
