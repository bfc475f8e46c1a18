#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

/** The end points of a path's elements in order (sub-path starts and line ends), for checking
    the shape of a traced curve. */
inline std::vector<juce::Point<float>> pathPoints (const juce::Path& path)
{
    std::vector<juce::Point<float>> points;
    juce::Path::Iterator it (path);
    while (it.next())
        if (it.elementType == juce::Path::Iterator::startNewSubPath || it.elementType == juce::Path::Iterator::lineTo)
            points.emplace_back (it.x1, it.y1);
    return points;
}
