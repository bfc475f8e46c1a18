/*
 * Wraps the figure grid as a menu item of fixed size that hands the choice to the owning panel and
 * then closes the menu.
 */
#include "gui/modulation/twodlfo/TwodShapeSelPanel2.h"

#include "gui/modulation/twodlfo/Mod_TwodLfoPanel.h"

// Passing false stops a click on the item from closing the menu by itself; that is left to
// triggerMenuItem in figureChosen.
TwodShapeSelPanel2::TwodShapeSelPanel2 (int width, int height, Mod_TwodLfoPanel& ownerPanel)
    : juce::PopupMenu::CustomComponent (false), idealWidth (width), idealHeight (height), owner (&ownerPanel)
{
    addAndMakeVisible (grid);
    grid.onFigureChosen = [this] (int figure) { figureChosen (figure); };
}

TwodShapeSelPanel2::~TwodShapeSelPanel2() = default;

void TwodShapeSelPanel2::figureChosen (int figure)
{
    // The figure is set before the menu is told to close, because the menu owns this item and
    // closing ends its life.
    if (owner != nullptr)
        owner->setShape (figure);

    // Outside a menu (nothing holds this item) there is nothing to close.
    if (getParentComponent() != nullptr)
        triggerMenuItem();
}

void TwodShapeSelPanel2::paint (juce::Graphics& g)
{
    g.fillAll (palette->colours[7]);
}

void TwodShapeSelPanel2::resized()
{
    grid.setBounds (getLocalBounds());
}

void TwodShapeSelPanel2::getIdealSize (int& width, int& height)
{
    width = idealWidth;
    height = idealHeight;
}
