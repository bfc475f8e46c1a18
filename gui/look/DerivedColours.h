#pragma once

#include <juce_graphics/juce_graphics.h>

/** The panels' derived colours, computed per red, green and blue channel in single precision
    and truncated, alpha kept. */
namespace DerivedColours
{
/** Each channel c becomes c x factor: 0.4761905 darkens by one, 0.5 by a half. */
juce::Colour scaled (juce::Colour colour, float factor);

/** Each channel c becomes 255 - (255 - c) x factor: the colour moved toward white. */
juce::Colour towardWhite (juce::Colour colour, float factor);
} // namespace DerivedColours
