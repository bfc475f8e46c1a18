/*
 * Records on each click whether the right mouse button was down.
 */
#include "gui/look/RndButton.h"

void RndButton::clicked (const juce::ModifierKeys& modifiers)
{
    rightClicked = modifiers.isRightButtonDown();
}
