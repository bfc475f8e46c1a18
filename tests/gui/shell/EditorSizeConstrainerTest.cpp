#include "gui/shell/EditorSizeConstrainer.h"

#include <gtest/gtest.h>

namespace
{
const EditorSizeConstrainer::Limits limits { 525, 316, 3820, 2304, static_cast<double> (1.6579862f) };

/** What JUCE's constrainer, its largest size the given one, gives back for a size asked from one
    side or the other. */
juce::Rectangle<int> checked (juce::Rectangle<int> asked, juce::Rectangle<int> current, juce::Rectangle<int> largest,
                              bool stretchingBottom, bool stretchingRight)
{
    juce::ComponentBoundsConstrainer constrainer;
    constrainer.setSizeLimits (limits.minWidth, limits.minHeight, largest.getWidth(), largest.getHeight());
    constrainer.setFixedAspectRatio (limits.aspect);
    constrainer.checkBounds (asked, current, {}, false, false, stretchingBottom, stretchingRight);
    return asked;
}
} // namespace

// Every display from 540 x 320 to 4000 x 2600 in steps: the largest size fits, keeps the aspect,
// takes one side of the area where the limits allow, and comes back unchanged from the
// constrainer from either side, so a host handing it back leaves it where it is.
TEST (EditorSizeConstrainer, TheLargestSizeWithinAnAreaFitsAndComesBackUnchanged)
{
    for (int width = 540; width <= 4000; width += 7)
        for (int height = 320; height <= 2600; height += 11)
        {
            const juce::Rectangle<int> area (width, height);
            const auto largest = EditorSizeConstrainer::largestWithin (area, limits);

            ASSERT_LE (largest.getWidth(), juce::jmax (width, limits.maxWidth)) << area.toString();
            ASSERT_TRUE ((largest.getWidth() <= width && largest.getHeight() <= height)
                         || largest == juce::Rectangle<int> (limits.maxWidth, limits.maxHeight))
                << area.toString() << " gave " << largest.toString();
            ASSERT_NEAR (static_cast<double> (largest.getWidth()) / largest.getHeight(), limits.aspect, 0.004) << area.toString();

            // The largest: no more than a few pixels short of the side that leaves less room.
            if (largest.getWidth() < limits.maxWidth)
            {
                ASSERT_TRUE (width - largest.getWidth() <= 4 || height - largest.getHeight() <= 3)
                    << area.toString() << " gave " << largest.toString();
            }

            const auto current = largest.withSize (largest.getWidth() - 40, largest.getHeight() - 24);
            const auto text = largest.toString();
            ASSERT_EQ (checked (largest.withHeight (largest.getHeight() + 1), largest, largest, true, false).toString(), text) << area.toString();
            ASSERT_EQ (checked (largest.withWidth (largest.getWidth() + 1), largest, largest, false, true).toString(), text) << area.toString();
            ASSERT_EQ (checked (largest, current, largest, true, true).toString(), text) << area.toString();
        }
}

TEST (EditorSizeConstrainer, WithoutADisplayTheLargestSizeOfTheLimits)
{
    EXPECT_EQ (EditorSizeConstrainer::largestWithin (std::nullopt, limits), juce::Rectangle<int> (3820, 2304));
    EXPECT_EQ (EditorSizeConstrainer::largestWithin (juce::Rectangle<int> (), limits), juce::Rectangle<int> (3820, 2304));
    EXPECT_EQ (EditorSizeConstrainer::largestWithin (juce::Rectangle<int> (8000, 5000), limits), juce::Rectangle<int> (3820, 2304));
    EXPECT_EQ (EditorSizeConstrainer::largestWithin (juce::Rectangle<int> (300, 200), limits), juce::Rectangle<int> (525, 316));
}
