#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The drag handle of a modulation output: a small square showing a four-way arrow whose drag
    description is the output's source name. Dragging it starts a drag in the nearest enclosing
    drag container (the editor) with a reticle as the drag image; resting the pointer on it tells
    the editor which source it stands for, so the slots fed by that source blink. A disabled
    handle shows nothing. */
class DdItem : public juce::Component,
               public juce::DragAndDropContainer,
               public juce::SettableTooltipClient
{
public:
    DdItem (const juce::String& sourceName, juce::Colour iconColour, juce::Colour secondColour);
    ~DdItem() override;

    /** Replaces the drag description; the name only matters for the next drag and entry. */
    void setSourceName (const juce::String& name);
    const juce::String& getSourceName() const noexcept { return sourceName; }

    /** The second colour follows the owning unit's colour; the arrow keeps the icon colour. */
    void setSecondColour (juce::Colour colour);
    juce::Colour getSecondColour() const noexcept { return secondColour; }
    juce::Colour getIconColour() const noexcept { return iconColour; }
    juce::Colour getDragColour() const noexcept { return dragColour; }

    /** The icon as shown: the arrow fitted into the bounds less one pixel, in the icon colour,
        halfway to white while the pointer rests on it; empty while disabled. */
    void updateIcon();
    const juce::DrawablePath& getIconShape() const noexcept { return iconShape; }

    /** The image a drag carries, at the display's logical size, and the size it was drawn at. */
    const juce::Image& getDragImage() const noexcept { return dragImageHolder.getImage(); }
    juce::Rectangle<int> getRenderedDragSize() const noexcept { return renderedDragSize; }

    /** The scale of the main display (1.0 without one); replaceable for tests. */
    std::function<double()> displayScale;
    /** The mouse buttons and keys held right now; replaceable for tests. */
    std::function<juce::ModifierKeys()> currentModifiers;

    /** The four-way arrow in a 1180 x 1180 box: a plus whose arms, 200 wide, reach from 290 to
        890, with a rounded triangular head on each arm whose tip touches the box edge. */
    static juce::Path makeArrowIcon();
    /** The drag reticle in a 512 x 512 box: a square ring (outer edge 66.5..445.5, inner edge
        103.2..408.8, the inner edge wound the other way to cut the hole) with a tick across the
        middle of each side from the box edge in to 158.4 or 353.6, and a centre dot 44 wide. */
    static juce::Path makeReticleIcon();

    void mouseEnter (const juce::MouseEvent& event) override;
    void mouseExit (const juce::MouseEvent& event) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void enablementChanged() override;
    void paint (juce::Graphics& g) override;
    void resized() override;

protected:
    /** The handle icon at its own size; fitted into the bounds at every layout. */
    virtual juce::Path makeHandleIcon() const { return makeArrowIcon(); }
    /** The drag image's size as a multiple of the handle's. */
    virtual double dragImageFactor() const noexcept { return 2.2; }
    /** Tells the editor, when there is one, that the pointer entered or left. */
    virtual void announceHover (bool entered);
    virtual void dragStarted() {}
    /** Layout and colours of what a kind of handle adds to the arrow. */
    virtual void layOutExtras() {}
    virtual void updateExtras() {}

    juce::String sourceName;
    juce::Colour iconColour, dragColour, secondColour;
    juce::Path handleIcon, dragIcon;
    juce::DrawableImage dragImageHolder;
    juce::DrawablePath iconShape;
    juce::Rectangle<int> area;
    juce::Rectangle<float> areaF;

private:
    void renderDragImage();

    bool pointerInside = false;
    juce::Rectangle<int> renderedDragSize;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DdItem)
};
