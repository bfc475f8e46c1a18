#pragma once

#include "gui/look/KwCLAF_Base.h"

#include <array>

/** The vector shapes that several rotary knob looks share, built once in a 100 x 100 design
    box and only ever copied and transformed at paint time. Held through
    juce::SharedResourcePointer by every look that uses it; never installed on a component. */
class KnobPathHelper : public KwCLAF_Base
{
public:
    KnobPathHelper();

    static constexpr int numSourceIcons = 32;

    /** Four corner brackets with arms 10 long, already stroked 1 wide, so looks fill it. */
    juce::Path hoverFramePath;

    /** Four corner brackets with arms 20 long, as open lines to be stroked. */
    juce::Path slotFramePath;

    /** A downward-pointing wedge, 120 wide and 100 high, to be filled. */
    juce::Path centreMarkerPath;

    /** Icons by source number for the modulation slots; none is drawn yet, so all are empty. */
    std::array<juce::Path, numSourceIcons> sourceIconPaths;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KnobPathHelper)
};

/** What every rotary knob look reads from the slider it draws: properties written by the knob
    controls (numbers, booleans and number texts read by StateXmlReader::numberFromVar, so the
    same whatever the process locale; one that holds no number reads 0, a missing one the given
    default), the fixed track angles and the active and hover state. */
namespace KnobLook
{
constexpr float trackStartAngle = juce::MathConstants<float>::pi * 1.25f;
constexpr float trackEndAngle = juce::MathConstants<float>::pi * 2.75f;

/** The ring angle of a modulation depth of 1; longer than the track, so full rings are cut. */
constexpr float sweepPerUnit = juce::MathConstants<float>::pi * 1.6f;

/** Knobs with nothing assigned carry this name and draw inactive. */
constexpr const char* unassignedName = "----";

juce::String readText (const juce::Component& c, const juce::Identifier& key, const juce::String& fallback);
double readDouble (const juce::Component& c, const juce::Identifier& key, double fallback);
int readInt (const juce::Component& c, const juce::Identifier& key, int fallback);

/** Hexadecimal ARGB text, with or without a "0x" prefix. */
juce::Colour readColour (const juce::Component& c, const juce::Identifier& key, const juce::String& fallback);

/** Enabled (with every parent) and not named "----". */
bool isActive (const juce::Slider& slider);

/** Under the mouse or being dragged, and enabled. */
bool isHovered (const juce::Slider& slider);

/** A copy of the colour with its alpha byte replaced. */
juce::Colour withAlphaByte (juce::Colour colour, juce::uint8 alpha);

/** A copy of a stored path mapped into a box; with its proportions kept, as large as the box
    allows and centred, and empty when the box has no room. */
juce::Path fittedCopy (const juce::Path& path, juce::Rectangle<float> box, bool preserveProportions);
} // namespace KnobLook
