#include "gui/shell/EditorSizeConstrainer.h"

#include <cmath>

EditorSizeConstrainer::EditorSizeConstrainer (juce::Component& editorToFollow, Limits sizeLimits)
    : editor (editorToFollow), limits (sizeLimits)
{
    setSizeLimits (limits.minWidth, limits.minHeight, limits.maxWidth, limits.maxHeight);
    setFixedAspectRatio (limits.aspect);
}

namespace
{
// Whether a size of the aspect comes back unchanged from every check that keeps the aspect:
// the constrainer's, which rounds the side it makes follow from either side, and JUCE's VST3
// size check, which follows the side with less room in 32-bit float and rounds up.
bool checksGiveItBack (int width, int height, double aspect)
{
    if (juce::roundToInt (height * aspect) != width || juce::roundToInt (width / aspect) != height)
        return false;

    const auto floatAspect = static_cast<float> (aspect);
    const auto w = static_cast<float> (width), h = static_cast<float> (height);
    return w / h > floatAspect ? static_cast<int> (std::ceil (h * floatAspect)) == width
                               : static_cast<int> (std::ceil (w / floatAspect)) == height;
}
} // namespace

juce::Rectangle<int> EditorSizeConstrainer::largestWithin (std::optional<juce::Rectangle<int>> area, const Limits& limits)
{
    if (! area.has_value() || area->getWidth() <= 0 || area->getHeight() <= 0)
        return { limits.maxWidth, limits.maxHeight };

    // The side with less room takes the area's, the other follows the aspect; where the checks
    // would not give that back, a pixel less, until they do (a step or two at most).
    const auto areaWidth = area->getWidth();
    const auto areaHeight = area->getHeight();
    const bool widthBinds = static_cast<double> (areaWidth) / areaHeight <= limits.aspect;
    std::optional<juce::Rectangle<int>> first;

    for (int less = 0; less < 16; ++less)
    {
        const int width = widthBinds ? areaWidth - less : juce::roundToInt ((areaHeight - less) * limits.aspect);
        const int height = widthBinds ? juce::roundToInt ((areaWidth - less) / limits.aspect) : areaHeight - less;
        if (width > areaWidth || height > areaHeight || width <= 0 || height <= 0)
            continue;
        if (! first.has_value())
            first = juce::Rectangle<int> (width, height);
        if (checksGiveItBack (width, height, limits.aspect))
        {
            first = juce::Rectangle<int> (width, height);
            break;
        }
    }

    const auto largest = first.value_or (juce::Rectangle<int> (areaWidth, areaHeight));
    if (largest.getWidth() > limits.maxWidth || largest.getHeight() > limits.maxHeight)
        return { limits.maxWidth, limits.maxHeight };

    return { juce::jmax (limits.minWidth, largest.getWidth()), juce::jmax (limits.minHeight, largest.getHeight()) };
}

juce::Rectangle<int> EditorSizeConstrainer::nearestTo (juce::Rectangle<int> wanted) const
{
    if (wanted.getWidth() > getMaximumWidth() || wanted.getHeight() > getMaximumHeight())
        return { getMaximumWidth(), getMaximumHeight() };

    return { juce::jmax (getMinimumWidth(), wanted.getWidth()), juce::jmax (getMinimumHeight(), wanted.getHeight()) };
}

std::optional<juce::Rectangle<int>> EditorSizeConstrainer::userAreaInEditorPixels() const
{
    const auto& displays = juce::Desktop::getInstance().getDisplays();
    const auto onScreen = editor.getScreenBounds();
    const auto* display = onScreen.isEmpty() ? displays.getDisplayForPoint (onScreen.getPosition())
                                             : displays.getDisplayForRect (onScreen);
    if (display == nullptr)
        return std::nullopt;

    // Only the size counts. Through the editor's transforms (a host's content scale) a pixel
    // of the display may be less than one of the editor's; a part of a pixel does not count.
    const auto area = editor.getLocalArea (nullptr, display->userArea.toFloat());
    return juce::Rectangle<int> (static_cast<int> (std::floor (area.getWidth() + 1.0e-3f)),
                                 static_cast<int> (std::floor (area.getHeight() + 1.0e-3f)));
}

void EditorSizeConstrainer::followDisplay()
{
    const auto largest = largestWithin (userAreaInEditorPixels(), limits);
    if (largest.getWidth() != getMaximumWidth() || largest.getHeight() != getMaximumHeight())
        setMaximumSize (largest.getWidth(), largest.getHeight());
}

void EditorSizeConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                         const juce::Rectangle<int>& area, bool isStretchingTop, bool isStretchingLeft,
                                         bool isStretchingBottom, bool isStretchingRight)
{
    followDisplay();
    juce::ComponentBoundsConstrainer::checkBounds (bounds, previousBounds, area, isStretchingTop, isStretchingLeft,
                                                   isStretchingBottom, isStretchingRight);
}

void EditorSizeConstrainer::resizeStart()
{
    followDisplay();
    if (onCornerDrag)
        onCornerDrag (true);
}

void EditorSizeConstrainer::resizeEnd()
{
    if (onCornerDrag)
        onCornerDrag (false);
}
