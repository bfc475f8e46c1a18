/*
 * Hands wheel turns that do not scroll the view on to the parent component.
 */
#include "gui/rack/MyViewport.h"

void MyViewport::mouseWheelMove (const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (wheelScrolling && useMouseWheelMoveIfNeeded (event, wheel))
        return;

    juce::Component::mouseWheelMove (event, wheel);
}
