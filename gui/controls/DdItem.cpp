/*
 * Draws a modulation source's handle and starts the drag that carries its name. resized fits the
 * icon, renders the drag image and lays out the extras, then ends in updateIcon, which picks the
 * look from enablement and hover. Entering and leaving report the source name to the editor
 * context, and mouseDrag passes the same name to a drag container with the image prepared earlier.
 * The virtual hooks are called from these methods and not from the constructor, so a derived
 * handle's overrides are in place when they run.
 */
#include "gui/controls/DdItem.h"

#include "gui/controls/KwEditorContext.h"

namespace
{
struct Corner
{
    float x, y;
    bool rounded;
};

// A closed outline through the corners; a rounded corner is cut short by a fixed length on both
// edges and joined by a quadratic curve through the corner itself. The first corner is sharp.
juce::Path roundedOutline (std::initializer_list<Corner> corners, float cut)
{
    // The list must hold at least one corner, since the first is read unconditionally. The copy
    // gives access by index to the neighbours of each corner.
    const std::vector<Corner> c (corners);
    juce::Path path;
    path.startNewSubPath (c[0].x, c[0].y);

    for (size_t i = 1; i < c.size(); ++i)
    {
        const juce::Point<float> at (c[i].x, c[i].y);
        if (! c[i].rounded)
        {
            path.lineTo (at);
            continue;
        }

        // The index wraps round, so the last corner is rounded towards the first.
        const auto& n = c[(i + 1) % c.size()];
        const juce::Point<float> before (c[i - 1].x, c[i - 1].y), after (n.x, n.y);
        // With a cut of 40, the corner (300, 290) between (490, 290) and (590, 0) is left at (340,
        // 290) and rejoined at about (328.3, 261.7). Neighbouring corners must not coincide, or
        // the division is by zero, and each edge must be long enough for the cuts made on it.
        path.lineTo (at + (before - at) * (cut / at.getDistanceFrom (before)));
        path.quadraticTo (at, at + (after - at) * (cut / at.getDistanceFrom (after)));
    }

    path.closeSubPath();
    return path;
}

juce::Path polygon (std::initializer_list<juce::Point<float>> points)
{
    juce::Path path;
    path.startNewSubPath (*points.begin());
    for (auto p = points.begin() + 1; p != points.end(); ++p)
        path.lineTo (*p);
    path.closeSubPath();
    return path;
}

double mainDisplayScale()
{
    if (auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
        return display->scale;
    return 1.0;
}
} // namespace

// The drag image takes the icon colour at alpha 0x99, which is 153 of 255 or 60 percent, so the
// slots under it show through.
DdItem::DdItem (const juce::String& name, juce::Colour icon, juce::Colour second)
    : displayScale (mainDisplayScale),
      currentModifiers (juce::ModifierKeys::getCurrentModifiersRealtime),
      sourceName (name),
      iconColour (icon),
      dragColour (icon.withAlpha ((juce::uint8) 0x99)),
      secondColour (second),
      dragIcon (makeReticleIcon())
{
    iconShape.setFill (iconColour);
    // The icon covers nearly the whole handle, so it must let the mouse through for hover and drag
    // events to reach the handle.
    iconShape.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (iconShape);
    setTooltip ("Drag and drop this modulator to a crossed circle next to a parameter for assignment");
}

DdItem::~DdItem() = default;

void DdItem::setSourceName (const juce::String& name)
{
    sourceName = name;
}

void DdItem::setSecondColour (juce::Colour colour)
{
    secondColour = colour;
    // The arrow itself doesn't use this colour. The call is there for updateExtras, which
    // updateIcon runs at its end.
    updateIcon();
}

juce::Path DdItem::makeArrowIcon()
{
    constexpr float cut = 40.0f;
    // The outline starts at an inner corner of the plus because roundedOutline keeps the first
    // corner sharp. It then runs clockwise through the top, right, bottom and left heads, and only
    // the three corners of each head are rounded.
    auto path = roundedOutline ({ { 490, 490, false },  { 490, 290, false },  { 300, 290, true },  { 590, 0, true },
                                  { 880, 290, true },   { 690, 290, false },  { 690, 490, false }, { 890, 490, false },
                                  { 890, 300, true },   { 1180, 590, true },  { 890, 880, true },  { 890, 690, false },
                                  { 690, 690, false },  { 690, 890, false },  { 880, 890, true },  { 590, 1180, true },
                                  { 300, 890, true },   { 490, 890, false },  { 490, 690, false }, { 290, 690, false },
                                  { 290, 880, true },   { 0, 590, true },     { 290, 300, true },  { 290, 490, false } },
                                cut);
    path.setUsingNonZeroWinding (true);
    return path;
}

juce::Path DdItem::makeReticleIcon()
{
    // Each pair lies symmetrically about the centre at 256, for example 66.5 + 445.5 = 512, so
    // changing one value means changing its partner too.
    constexpr float lo = 66.5f, hi = 445.5f, innerLo = 103.2f, innerHi = 408.8f;
    constexpr float tickLo = 237.65f, tickHi = 274.35f, tickIn = 158.4f, tickOut = 353.6f;

    // Clockwise round the ring's outer edge with the ticks reaching out to the box edge.
    auto path = polygon ({ { lo, lo },         { tickLo, lo },      { tickLo, 0 },       { tickHi, 0 },
                           { tickHi, lo },     { hi, lo },          { hi, tickLo },      { 512, tickLo },
                           { 512, tickHi },    { hi, tickHi },      { hi, hi },          { tickHi, hi },
                           { tickHi, 512 },    { tickLo, 512 },     { tickLo, hi },      { lo, hi },
                           { lo, tickHi },     { 0, tickHi },       { 0, tickLo },       { lo, tickLo } });

    // Anticlockwise round the inner edge, so it cuts the hole, with the ticks reaching in.
    path.addPath (polygon ({ { innerLo, innerLo }, { innerLo, tickLo },  { tickIn, tickLo },   { tickIn, tickHi },
                             { innerLo, tickHi },  { innerLo, innerHi }, { tickLo, innerHi },  { tickLo, tickOut },
                             { tickHi, tickOut },  { tickHi, innerHi },  { innerHi, innerHi }, { innerHi, tickHi },
                             { tickOut, tickHi },  { tickOut, tickLo },  { innerHi, tickLo },  { innerHi, innerLo },
                             { tickHi, innerLo },  { tickHi, tickIn },   { tickLo, tickIn },   { tickLo, innerLo } }));

    path.addEllipse (256.0f - 22.0f, 256.0f - 22.0f, 44.0f, 44.0f);
    // Under this rule the outer outline counts +1 and the inner one -1, so the hole sums to 0 and
    // stays empty. The dot lies inside the hole and is filled whichever way it is wound.
    path.setUsingNonZeroWinding (true);
    return path;
}

void DdItem::resized()
{
    area = getLocalBounds();
    areaF = area.toFloat();

    // The icon is made afresh at each layout, so fitting always starts from its own box and
    // rounding errors don't build up over many resizes.
    handleIcon = makeHandleIcon();
    const auto w = areaF.getWidth(), h = areaF.getHeight();
    // Without more than two pixels each way, the one-pixel margin would leave no area to fit the
    // icon into.
    if (! handleIcon.isEmpty() && w > 2.0f && h > 2.0f)
        handleIcon.applyTransform (handleIcon.getTransformToScaleToFit (areaF.getX() + 1.0f, areaF.getY() + 1.0f,
                                                                         w - 2.0f, h - 2.0f, true));

    // The order matters: the drag image is sized from the area set above, and the extras are laid
    // out before updateIcon ends by updating them.
    renderDragImage();
    layOutExtras();
    updateIcon();
}

void DdItem::renderDragImage()
{
    // A missing function or a scale of zero or less counts as 1. A handle 20 wide with factor 2.2
    // on a display of scale 2 is drawn 88 wide and then reduced to 44.
    const double scale = displayScale != nullptr ? displayScale() : 1.0;
    const double s = scale > 0.0 ? scale : 1.0;
    const double factor = dragImageFactor();
    const int W = juce::roundToInt (juce::jmax (static_cast<double> (area.getWidth()) * factor * s, 0.0));
    const int H = juce::roundToInt (juce::jmax (static_cast<double> (area.getHeight()) * factor * s, 0.0));

    // The image is at least one pixel each way, so there is a valid one to rescale even before the
    // handle has a size.
    juce::Image image (juce::Image::ARGB, juce::jmax (W, 1), juce::jmax (H, 1), true);
    if (W > 0 && H > 0 && ! dragIcon.isEmpty())
    {
        juce::Graphics g (image);
        // The icon is scaled as a copy, so dragIcon keeps its own box for the next layout.
        auto icon = dragIcon;
        icon.applyTransform (icon.getTransformToScaleToFit (0.0f, 0.0f, static_cast<float> (W), static_cast<float> (H), true));
        g.setColour (dragColour);
        g.fillPath (icon);
    }

    renderedDragSize = image.getBounds();
    // The logical size never drops below 10: a handle 4 wide at scale 1 is drawn 9 wide and
    // enlarged to 10.
    dragImageHolder.setImage (image.rescaled (juce::jmax (10, static_cast<int> (W / s)),
                                              juce::jmax (10, static_cast<int> (H / s)),
                                              juce::Graphics::mediumResamplingQuality));
}

void DdItem::updateIcon()
{
    if (isEnabled())
    {
        // Brighter by 1 takes each channel halfway to white.
        iconShape.setFill (iconColour.brighter (pointerInside ? 1.0f : 0.0f));
        iconShape.setPath (handleIcon);
    }
    else
    {
        // Only the shown path is emptied. handleIcon keeps the fitted icon, so enabling the handle
        // brings it back without a new layout.
        iconShape.setPath (juce::Path());
    }

    updateExtras();
}

void DdItem::announceHover (bool entered)
{
    if (auto* context = findParentComponentOfClass<KwEditorContext>())
        context->setHoveredModSource (sourceName, entered);
}

void DdItem::mouseEnter (const juce::MouseEvent&)
{
    // Set before updateIcon, which reads it to choose the brightness.
    pointerInside = true;
    announceHover (true);
    updateIcon();
}

void DdItem::mouseExit (const juce::MouseEvent&)
{
    pointerInside = false;
    announceHover (false);
    updateIcon();
}

void DdItem::mouseDown (const juce::MouseEvent&)
{
    // A press alone starts nothing; the drag does.
}

void DdItem::mouseDrag (const juce::MouseEvent&)
{
    // Drags run in the editor's window, so the source reaches every slot in it. A rack unit is a
    // container of its own, but a drag started there finds targets only inside that unit.
    juce::DragAndDropContainer* container = nullptr;
    if (auto* context = findParentComponentOfClass<KwEditorContext>())
        container = &context->getDragAndDropContainer();
    // The search begins at the parent, so the handle, a drag container itself, never picks itself.
    if (container == nullptr)
        container = findParentComponentOfClass<juce::DragAndDropContainer>();
    if (container == nullptr)
        return;

    const auto mods = currentModifiers != nullptr ? currentModifiers() : juce::ModifierKeys();
    // Drag events keep arriving while the pointer moves, so an active drag must not be started
    // again.
    if (mods.isRightButtonDown() || container->isDragAndDropActive())
        return;

    container->startDragging (juce::var (sourceName), this, juce::ScaledImage (getDragImage(), 1.0), false);
    // A request to start may come to nothing, so the hook runs only once the container reports an
    // active drag.
    if (container->isDragAndDropActive())
        dragStarted();
}

void DdItem::enablementChanged()
{
    updateIcon();
}

void DdItem::paint (juce::Graphics& g)
{
    // The handle has no fill of its own; whatever it shows is drawn by its children.
    g.fillAll (juce::Colours::transparentBlack);
}
