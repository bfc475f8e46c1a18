/*
 * Draws a drag handle from a hand outline and a one-based lane number, and gives it the source
 * name it is known by. layOutExtras turns the number into a path sized from areaF, and
 * updateExtras hands that path and its fill to the child shape, so a new layout shows only after
 * updateExtras has run. The mouse overrides let DdItem act first and then restore the pointer that
 * dragStarted hides.
 */
#include "gui/controls/LaneDdItem.h"

#include "gui/look/DerivedColours.h"
#include "gui/look/KwCLAF_Base.h"
#include "gui/controls/KwEditorContext.h"

namespace
{
constexpr int numLanes = 16;

bool isLane (int index) noexcept
{
    return index >= 0 && index < numLanes;
}
} // namespace

LaneDdItem::LaneDdItem (int index, juce::Colour icon, juce::Colour second, float numberHeightFactor)
    : DdItem ({}, icon, second), laneIndex (index), numberHeight (numberHeightFactor)
{
    jassert (isLane (index));
    // Tested again because jassert does nothing in release builds. Index 0 gives "tsq1" and index
    // 15 gives "tsq16".
    if (isLane (index))
        setSourceName ("tsq" + juce::String (index + 1));

    dragIcon = makeHandIcon();
    // Clicks on the number fall through to the handle, so a drag can begin there too.
    numberShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (numberShape);
}

LaneDdItem::~LaneDdItem() = default;

juce::Path LaneDdItem::makeHandIcon()
{
    // Palm and thumb on the left, four fingers raised with gaps between them.
    const juce::Point<float> points[] = { { 7, 23 },    { 4, 15 },    { 2, 11 },    { 3.5f, 10 },  { 6, 13 },
                                          { 6, 3 },     { 8.5f, 3 },  { 8.5f, 11 }, { 9, 11 },     { 9, 1 },
                                          { 11.5f, 1 }, { 11.5f, 11 }, { 12, 11 },  { 12, 2 },     { 14.5f, 2 },
                                          { 14.5f, 11 }, { 15, 11 },  { 15, 5 },    { 17.5f, 5 },  { 17.5f, 17 },
                                          { 15, 23 } };
    juce::Path path;
    path.startNewSubPath (points[0]);
    for (size_t i = 1; i < std::size (points); ++i)
        path.lineTo (points[i]);
    path.closeSubPath();
    path.setUsingNonZeroWinding (true);
    return path;
}

void LaneDdItem::layOutExtras()
{
    // Cleared before the early return, so a size too small for text leaves no old number behind.
    numberPath.clear();
    const float w = juce::jmax (areaF.getWidth() - 2.0f, 0.0f), h = juce::jmax (areaF.getHeight() - 2.0f, 0.0f);
    // The number sits in the right 76 % and lower 70 % of the area inside a one-pixel margin. With
    // areaF 42 x 42 and numberHeight 1, the box is 30.4 x 28 and the font 28 high.
    const float fontHeight = 0.7f * h * numberHeight;
    if (! isLane (laneIndex) || fontHeight <= 0.0f || w <= 0.0f)
        return;

    juce::GlyphArrangement glyphs;
    glyphs.addFittedText (juce::Font (KwCLAF_Base::getEmbeddedTypeface ("Numb")).withHeight (fontHeight),
                          juce::String (laneIndex + 1), areaF.getX() + 1.0f + 0.24f * w, areaF.getY() + 1.0f + 0.3f * h,
                          0.76f * w, 0.7f * h, juce::Justification::centred, 1, 0.8f);
    glyphs.createPath (numberPath);
}

void LaneDdItem::updateExtras()
{
    // The number stays while the hand is cleared: the lane is still told apart when disabled.
    numberShape.setFill (DerivedColours::scaled (secondColour, 0.9090909f));
    numberShape.setPath (numberPath);
}

void LaneDdItem::announceHover (bool entered)
{
    // Without an editor context among the parents the hover goes unreported.
    if (auto* context = findParentComponentOfClass<KwEditorContext>())
        context->setHoveredLane (getSourceName(), entered);
}

void LaneDdItem::dragStarted()
{
    setMouseCursor (juce::MouseCursor::NoCursor);
}

void LaneDdItem::mouseEnter (const juce::MouseEvent& event)
{
    DdItem::mouseEnter (event);
    // The cursor setting stays with the component, so the pointer would remain hidden over the
    // handle after a drag if it were not reset here and in mouseExit.
    setMouseCursor (juce::MouseCursor::NormalCursor);
}

void LaneDdItem::mouseExit (const juce::MouseEvent& event)
{
    DdItem::mouseExit (event);
    setMouseCursor (juce::MouseCursor::NormalCursor);
}
