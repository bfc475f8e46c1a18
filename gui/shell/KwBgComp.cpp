/*
 * Covers the component's whole area in one colour, as setOpaque promises.
 */
#include "gui/shell/KwBgComp.h"

KwBgComp::KwBgComp (juce::Colour fillColour) : colour (fillColour)
{
    setOpaque (true);
}

void KwBgComp::paint (juce::Graphics& g)
{
    g.fillAll (colour);
}
