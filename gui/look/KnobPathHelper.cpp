#include "gui/look/KnobPathHelper.h"

#include "base/StateXmlReader.h"

namespace
{
// Corners in the order top-left, bottom-left, top-right, bottom-right; each bracket is one
// sub-path of three points with the corner in the middle.
void addCornerBrackets (juce::Path& path, float arm)
{
    const float edge = 100.0f;

    const auto bracket = [&path] (float x0, float y0, float cx, float cy, float x1, float y1)
    {
        path.startNewSubPath (x0, y0);
        path.lineTo (cx, cy);
        path.lineTo (x1, y1);
    };

    bracket (0.0f, arm, 0.0f, 0.0f, arm, 0.0f);
    bracket (0.0f, edge - arm, 0.0f, edge, arm, edge);
    bracket (edge, arm, edge, 0.0f, edge - arm, 0.0f);
    bracket (edge, edge - arm, edge, edge, edge - arm, edge);
}
} // namespace

KnobPathHelper::KnobPathHelper()
{
    juce::Path brackets;
    addCornerBrackets (brackets, 10.0f);
    juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
        .createStrokedPath (hoverFramePath, brackets);

    addCornerBrackets (slotFramePath, 20.0f);

    centreMarkerPath.startNewSubPath (0.0f, 0.0f);
    centreMarkerPath.lineTo (120.0f, 0.0f);
    centreMarkerPath.lineTo (60.0f, 100.0f);
    centreMarkerPath.closeSubPath();
}

namespace KnobLook
{
juce::String readText (const juce::Component& c, const juce::Identifier& key, const juce::String& fallback)
{
    const auto* value = c.getProperties().getVarPointer (key);
    return value != nullptr ? value->toString() : fallback;
}

// A property that is there but holds no number reads as 0, as it always has.
double readDouble (const juce::Component& c, const juce::Identifier& key, double fallback)
{
    const auto* value = c.getProperties().getVarPointer (key);
    return value != nullptr ? StateXmlReader::numberFromVar (*value).value_or (0.0) : fallback;
}

int readInt (const juce::Component& c, const juce::Identifier& key, int fallback)
{
    const auto* value = c.getProperties().getVarPointer (key);
    return value != nullptr ? StateXmlReader::wholeNumberFromVar (*value, 0) : fallback;
}

juce::Colour readColour (const juce::Component& c, const juce::Identifier& key, const juce::String& fallback)
{
    return juce::Colour (static_cast<juce::uint32> (readText (c, key, fallback).getHexValue32()));
}

bool isActive (const juce::Slider& slider)
{
    return slider.isEnabled() && slider.getName() != unassignedName;
}

bool isHovered (const juce::Slider& slider)
{
    return slider.isMouseOverOrDragging() && slider.isEnabled();
}

juce::Colour withAlphaByte (juce::Colour colour, juce::uint8 alpha)
{
    return juce::Colour (colour.getRed(), colour.getGreen(), colour.getBlue(), alpha);
}

juce::Path fittedCopy (const juce::Path& path, juce::Rectangle<float> box, bool preserveProportions)
{
    // The framework's proportional fit into a box with no room is no transform at all, which
    // would draw the path at its design size; a box with no room shows nothing.
    if (preserveProportions && (box.getWidth() <= 0.0f || box.getHeight() <= 0.0f))
        return {};

    auto copy = path;
    copy.applyTransform (path.getTransformToScaleToFit (box, preserveProportions, juce::Justification::centred));
    return copy;
}
} // namespace KnobLook
