#include "gui/look/sliders/KwCLAF_Scrollbar.h"

void KwCLAF_Scrollbar::drawScrollbar (juce::Graphics& g, juce::ScrollBar& bar, int x, int y, int width, int height,
                                      bool isScrollbarVertical, int thumbStartPosition, int thumbSize, bool isMouseOver,
                                      bool isMouseDown)
{
    g.fillAll (bar.findColour (juce::ScrollBar::backgroundColourId));

    auto thumb = isScrollbarVertical ? juce::Rectangle<int> (x, thumbStartPosition, width, thumbSize)
                                     : juce::Rectangle<int> (thumbStartPosition, y, thumbSize, height);

    auto colour = bar.findColour (juce::ScrollBar::thumbColourId);
    if (isMouseOver)
        colour = colour.brighter (0.25f);

    // The thumb grows to the bar's edges as soon as the pointer enters.
    if (! isMouseOver && ! isMouseDown)
        thumb = { thumb.getX() + 2, thumb.getY() + 2, juce::jmax (thumb.getWidth() - 4, 0), juce::jmax (thumb.getHeight() - 4, 0) };

    g.setColour (colour);
    g.fillRoundedRectangle (thumb.toFloat(), 2.0f);
}
