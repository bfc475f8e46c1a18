/*
 * A push button that records which mouse button clicked it and can dress itself as a dice icon.
 */
#include "gui/controls/RndButton.h"

void RndButton::clicked (const juce::ModifierKeys& modifiers)
{
    // Overwritten on every click, so a left click clears what a right click left behind.
    rightClicked = modifiers.isRightButtonDown();
}

void RndButton::setUpAsDice (juce::LookAndFeel& diceLook, juce::Colour face, juce::Colour iconOff, juce::Colour iconOn)
{
    setButtonText ("Dice");
    setTooltip ("Left click: randomize, Right click: initialize");
    setLookAndFeel (&diceLook);
    getProperties().set ("fontsize", static_cast<double> (0.7f));
    getProperties().set ("svg", 1);
    getProperties().set ("outlinecolor", "0");
    // Both states share one face colour, so only the icon colour shows the toggle state.
    setColour (juce::TextButton::buttonOnColourId, face);
    setColour (juce::TextButton::buttonColourId, face);
    setColour (juce::TextButton::textColourOffId, iconOff);
    setColour (juce::TextButton::textColourOnId, iconOn);
}
