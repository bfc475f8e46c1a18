/*
 * Draws one marker of the curve canvas and passes its mouse events on. The marker holds its values
 * and drag constrainer, but the canvas owns it, moves it and updates the values, so presses, drags
 * and releases are forwarded in canvas coordinates. Deletion is requested from the canvas too, by
 * right press or double click according to its add/delete mode.
 */
#include "gui/modulation/shaper/ShaperPathPoint.h"

#include "gui/modulation/shaper/ShapeEditPanel.h"

namespace
{
// Moves each channel about 41 % of the way to 255: 192 becomes 255 - 63 * 0.588 = 217 after
// truncation. The result is 80 % opaque.
juce::Colour hoverOutlineOf (juce::Colour fill)
{
    const auto brighten = [] (juce::uint8 c)
    { return static_cast<juce::uint8> (255.0f - static_cast<float> (255 - c) * 0.58823526f); };
    return juce::Colour (brighten (fill.getRed()), brighten (fill.getGreen()), brighten (fill.getBlue()),
                         static_cast<juce::uint8> (0xcc));
}

/** The handle's icon: an upward and a downward chevron in a 24-unit box. */
const juce::Path& handleIcon()
{
    // Built on the first call and shared by all handles.
    static const juce::Path icon = []
    {
        juce::Path p;
        const auto addClosed = [&p] (std::initializer_list<juce::Point<float>> corners)
        {
            auto it = corners.begin();
            p.startNewSubPath (*it);
            for (++it; it != corners.end(); ++it)
                p.lineTo (*it);
            p.closeSubPath();
        };
        addClosed ({ { 12.0f, 5.83f }, { 15.2f, 9.0f }, { 16.6f, 7.59f }, { 12.0f, 3.0f }, { 7.41f, 7.59f },
                     { 8.83f, 9.0f } });
        addClosed ({ { 12.0f, 18.2f }, { 8.83f, 15.0f }, { 7.42f, 16.4f }, { 12.0f, 21.0f }, { 16.6f, 16.4f },
                     { 15.2f, 15.0f } });
        p.setUsingNonZeroWinding (true);
        return p;
    }();
    return icon;
}
} // namespace

ShaperPathPoint::ShaperPathPoint (ShapeEditPanel& owner, int indexToUse, float xToUse, float levelToUse,
                                  Kind kindToUse, float curvatureToUse)
    : index (indexToUse), x (xToUse), level (levelToUse), curvature (curvatureToUse), kind (kindToUse),
      canvas (owner),
      fill (kind == Kind::point ? juce::Colour (0xffc0c0c0) : palette->shaperColour),
      outline (palette->colours[7]),
      hoverOutline (hoverOutlineOf (fill))
{
    // Decided once, which holds because addPoint does not insert at 0 and deletePoint refuses 0:
    // the first point stays first and keeps its x.
    constrainer.setHorizontalLocked (kind == Kind::handle || index == 0);
    setMouseCursor (juce::MouseCursor::NoCursor);
}

ShaperPathPoint::~ShaperPathPoint() = default;

void ShaperPathPoint::paint (juce::Graphics& g)
{
    // The border leaves room for the outline, which reaches half a pixel beyond the circle.
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    const bool hovered = isMouseOverOrDragging();

    if (! hovered)
    {
        // A handle's circle has 60 % of a point's diameter: in a 24 px marker the area is 22 px
        // and the handle 13.2 px.
        const auto circle = kind == Kind::point ? area : area.reduced (area.getHeight() * 0.2f);
        g.setColour (fill);
        g.fillEllipse (circle);
        g.setColour (outline);
        g.drawEllipse (circle, 1.0f);
        return;
    }

    g.setColour (fill);
    if (kind == Kind::point)
        g.fillEllipse (area.reduced (area.getWidth() * 0.25f));
    else
        g.fillPath (handleIcon(), handleIcon().getTransformToScaleToFit (area.reduced (area.getHeight() * 0.05f), true));

    g.setColour (hoverOutline);
    g.drawEllipse (area, juce::jmax (area.getWidth() * 0.1f, 1.0f));
}

void ShaperPathPoint::mouseDown (const juce::MouseEvent& e)
{
    if (e.mods.isRightButtonDown())
    {
        // Deleting removes this component: nothing may touch it afterwards.
        if (kind == Kind::point && canvas.getAddDelMode() == 1)
            canvas.deletePoint (index);
        // A right press does not start a drag, whether or not it deleted something.
        return;
    }

    canvas.beginDrag (*this, e.getEventRelativeTo (&canvas));
}

void ShaperPathPoint::mouseDrag (const juce::MouseEvent& e)
{
    // JUCE sends drags to the component that was pressed, not to its parent, so the canvas sees
    // them only through this call.
    canvas.mouseDrag (e.getEventRelativeTo (&canvas));
}

void ShaperPathPoint::mouseUp (const juce::MouseEvent& e)
{
    canvas.mouseUp (e.getEventRelativeTo (&canvas));
}

void ShaperPathPoint::mouseDoubleClick (const juce::MouseEvent&)
{
    // As in mouseDown, this object may be gone once deletePoint returns.
    if (kind == Kind::point && canvas.getAddDelMode() == 0)
        canvas.deletePoint (index);
}

void ShaperPathPoint::mouseEnter (const juce::MouseEvent&)
{
    repaint();
}

void ShaperPathPoint::mouseExit (const juce::MouseEvent&)
{
    // A drag can leave the marker behind at its limits; the hover look then stays, so there is
    // nothing to redraw.
    if (! isMouseOverOrDragging())
        repaint();
}
