#pragma once

#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <initializer_list>
#include <set>

/** Checks of what a picture shows, so a blank, black or misplaced drawing fails a test. */
namespace PictureChecks
{
/** How many different colours the picture shows inside the area (clipped to the picture). */
inline int distinctColours (const juce::Image& image, juce::Rectangle<int> area)
{
    std::set<juce::uint32> colours;
    const auto clipped = area.getIntersection (image.getBounds());
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return static_cast<int> (colours.size());
}

/** How many pixels inside the area are not the given colour. */
inline int pixelsOtherThan (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
{
    int count = 0;
    const auto clipped = area.getIntersection (image.getBounds());
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            count += image.getPixelAt (x, y) != colour ? 1 : 0;
    return count;
}
/** The share (0..1) of the area's pixels that are none of the plain colours (0 for an area
    outside the picture). */
inline float shareOtherThan (const juce::Image& image, juce::Rectangle<int> area,
                             std::initializer_list<juce::Colour> plain)
{
    const auto clipped = area.getIntersection (image.getBounds());
    if (clipped.isEmpty())
        return 0.0f;

    int count = 0;
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            count += std::find (plain.begin(), plain.end(), image.getPixelAt (x, y)) == plain.end() ? 1 : 0;
    return static_cast<float> (count) / static_cast<float> (clipped.getWidth() * clipped.getHeight());
}

/** The smallest rectangle that holds every pixel of the area that is none of the plain
    colours; empty when there is none. */
inline juce::Rectangle<int> drawnBounds (const juce::Image& image, juce::Rectangle<int> area,
                                         std::initializer_list<juce::Colour> plain)
{
    juce::Rectangle<int> bounds;
    bool any = false;
    const auto clipped = area.getIntersection (image.getBounds());
    for (int y = clipped.getY(); y < clipped.getBottom(); ++y)
        for (int x = clipped.getX(); x < clipped.getRight(); ++x)
            if (std::find (plain.begin(), plain.end(), image.getPixelAt (x, y)) == plain.end())
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = any ? bounds.getUnion (pixel) : pixel;
                any = true;
            }
    return bounds;
}
} // namespace PictureChecks
