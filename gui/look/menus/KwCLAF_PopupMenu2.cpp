/*
 * Fills the menu and strokes a one-pixel rounded frame just inside its edge.
 */
#include "gui/look/menus/KwCLAF_PopupMenu2.h"

void KwCLAF_PopupMenu2::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    // Read from the global default look, so a background colour set on this object has no effect
    // here.
    g.fillAll (juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::PopupMenu::backgroundColourId));
    g.setColour (juce::Colour (0xffc0c0c0));
    g.drawRoundedRectangle (0.5f, 0.5f, static_cast<float> (width) - 1.0f, static_cast<float> (height) - 1.0f, 4.0f, 1.0f);
}
