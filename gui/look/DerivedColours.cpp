/*
 * Both functions pass their formula to mapChannels, which runs it on red, green and blue and
 * copies alpha.
 */
#include "gui/look/DerivedColours.h"

namespace
{
template <typename Channel>
juce::Colour mapChannels (juce::Colour colour, Channel channel)
{
    return juce::Colour (channel (colour.getRed()), channel (colour.getGreen()), channel (colour.getBlue()),
                         colour.getAlpha());
}

juce::uint8 clampedByte (float v)
{
    // Limited before the cast, since converting a float outside the byte range is undefined; 127.5
    // becomes 127.
    return static_cast<juce::uint8> (juce::jlimit (0.0f, 255.0f, v));
}
} // namespace

juce::Colour DerivedColours::scaled (juce::Colour colour, float factor)
{
    return mapChannels (colour, [factor] (juce::uint8 c) { return clampedByte (static_cast<float> (c) * factor); });
}

juce::Colour DerivedColours::towardWhite (juce::Colour colour, float factor)
{
    // With factor 0.5 a channel of 55 gives 255 - 200 x 0.5 = 155.
    return mapChannels (colour, [factor] (juce::uint8 c)
                        { return clampedByte (255.0f - (255.0f - static_cast<float> (c)) * factor); });
}
