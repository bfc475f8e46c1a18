/*
 * Overrides the framework's bounds check to clamp a component's position by its centre, leaving
 * its size alone.
 */
#include "gui/rack/MyConstrainer.h"

void MyConstrainer::checkBounds (juce::Rectangle<int>& bounds, const juce::Rectangle<int>& previousBounds,
                                 const juce::Rectangle<int>&, bool, bool, bool, bool)
{
    if (bounds.getWidth() == 0 || bounds.getHeight() == 0)
        return;

    // The components are square: half the height is also half the width.
    const int half = bounds.getHeight() / 2;
    // With half = 10 and limits from 100 to 150, the edge may run from 90 to 140.
    const auto clampEdge = [half] (int proposed, int limitStart, int limitSize)
    { return juce::jmax (limitStart - half, juce::jmin (proposed, limitStart + limitSize - half)); };

    // A locked x keeps its previous value even outside the limits.
    const int left = horizontalLocked ? previousBounds.getX()
                                      : clampEdge (bounds.getX(), centreLimits.getX(), centreLimits.getWidth());
    const int top = clampEdge (bounds.getY(), centreLimits.getY(), centreLimits.getHeight());
    bounds.setPosition (left, top);
}
