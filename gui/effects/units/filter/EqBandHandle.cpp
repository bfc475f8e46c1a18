/*
 * Draws a round handle from three path layers and passes its mouse events upwards instead of
 * moving itself. A resize fits the letter to the new size and then rebuilds the look; entering and
 * leaving rebuild the look alone. A press goes to the nearest owner above, while drag, release and
 * double click go to the direct parent, so a drag reaches the owner directly when the two are the
 * same component.
 */
#include "gui/effects/units/filter/EqBandHandle.h"

#include "gui/effects/units/filter/EqBandHandleOwner.h"
#include "gui/look/KwCLAF_Base.h"

namespace
{
juce::String bandLetter (int band)
{
    // A band outside 0 to 2 takes the nearest letter: 5 gives "H", -1 gives "L".
    const char* const letters[] { "L", "M", "H" };
    return letters[juce::jlimit (0, 2, band)];
}
} // namespace

EqBandHandle::EqBandHandle (int bandIndex, juce::Colour bandColour) : band (bandIndex), colour (bandColour)
{
    for (auto* layer : { &disc, &letter, &ring })
    {
        // Hover and presses must hit the handle itself, not a layer lying on it.
        layer->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*layer);
    }

    // The letter gets no fill here because rebuildLook sets it for each state.
    disc.setFill (colour);
    ring.setFill (colour);
}

EqBandHandle::~EqBandHandle() = default;

void EqBandHandle::setNormalisedCentre (float across, float up)
{
    // Just records the value; the component does not move.
    centre = { across, up };
}

void EqBandHandle::resized()
{
    const auto bounds = getLocalBounds().toFloat();
    const float h = bounds.getHeight();

    // The outline is made once, at the first size that yields one, and later resizes rescale it.
    if (glyph.isEmpty())
    {
        juce::GlyphArrangement glyphs;
        glyphs.addFittedText (juce::Font (KwCLAF_Base::getEmbeddedTypeface ("Numb")).withHeight (0.85f * h),
                              bandLetter (band), bounds.getX(), bounds.getY(), bounds.getWidth(), h,
                              juce::Justification::centred, 1, 0.8f);
        glyphs.createPath (glyph);
    }

    // Leaves a quarter of the height free on each side, so a 20 by 20 handle has a 10 by 10 letter
    // area. An empty area leaves the glyph as it was.
    const auto target = bounds.reduced (h * 0.25f);
    if (! glyph.isEmpty() && ! target.isEmpty())
        glyph.applyTransform (glyph.getTransformToScaleToFit (target, true));

    for (auto* layer : { &disc, &letter, &ring })
        layer->setBounds (getLocalBounds());

    // Comes last, as it uses the refitted glyph and the new size.
    rebuildLook();
}

void EqBandHandle::rebuildLook()
{
    juce::Path ellipse;
    ellipse.addEllipse (1.0f, 1.0f, static_cast<float> (juce::jmax (getWidth() - 2, 0)),
                        static_cast<float> (juce::jmax (getHeight() - 2, 0)));

    letter.setPath (glyph);

    if (isMouseOverOrDragging())
    {
        // A tenth of the height, so a handle 15 high gets a line of 1.5.
        const float thickness = juce::jlimit (1.0f, 2.0f, static_cast<float> (getHeight()) * 0.1f);
        juce::Path outline;
        juce::PathStrokeType (thickness, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (outline, ellipse);

        disc.setPath (ellipse);
        letter.setFill (juce::Colour (0xff202020));
        ring.setPath (outline);
    }
    else
    {
        juce::Path outline;
        juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)
            .createStrokedPath (outline, ellipse);

        // At rest the disc layer holds the thin outline itself, leaving the middle open, and the
        // ring layer is emptied.
        disc.setPath (outline);
        letter.setFill (colour);
        ring.setPath ({});
    }
}

void EqBandHandle::mouseEnter (const juce::MouseEvent&)
{
    rebuildLook();
}

void EqBandHandle::mouseExit (const juce::MouseEvent&)
{
    // During a drag isMouseOverOrDragging stays true, which keeps the filled look even if the
    // pointer leaves.
    rebuildLook();
}

void EqBandHandle::mouseDown (const juce::MouseEvent& e)
{
    // The owner is not told, so no handle gets registered for the drag that may follow.
    if (e.mods.isRightButtonDown())
        return;

    // The event is converted to the parent's coordinates, as bandHandlePressed expects. Without an
    // owner above, the press is dropped.
    if (auto* owner = findParentComponentOfClass<EqBandHandleOwner>())
        owner->bandHandlePressed (*this, e.getEventRelativeTo (getParentComponent()));
}

void EqBandHandle::mouseDrag (const juce::MouseEvent& e)
{
    // The event can go on unconverted, since ComponentDragger converts it to the dragged
    // component.
    if (auto* parent = getParentComponent())
        parent->mouseDrag (e);
}

void EqBandHandle::mouseUp (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseUp (e.getEventRelativeTo (parent));
}

void EqBandHandle::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (auto* parent = getParentComponent())
        parent->mouseDoubleClick (e.getEventRelativeTo (parent));
}
