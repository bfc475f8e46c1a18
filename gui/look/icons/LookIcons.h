#pragma once

#include <juce_graphics/juce_graphics.h>

/** Small icons of the label, menu and button-routine looks, built in code as single filled
    paths; looks fit a copy into their box with its proportions kept. */
namespace LookIcons
{
/** A solid triangle pointing down, 20 x 12. */
juce::Path down();

/** A solid triangle pointing up, 20 x 12. */
juce::Path up();

/** The info mark: a disc of diameter 24 with an "i" cut out of it. */
juce::Path info();

/** The combo box's arrow: a bold chevron pointing down, 24 x 14.5. */
juce::Path comboArrow();

/** Slim chevrons in a 24 x 24 box, pointing left and right. */
juce::Path chevronLeft();
juce::Path chevronRight();
} // namespace LookIcons
