#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Button looks drawn headless: a text button in the four colours the probes look for, painted
    through a look as TextButton::paintButton does, and pixel searches over the picture. */
namespace ButtonPainter
{
// Far apart, so every probe can tell the parts apart.
constexpr juce::uint32 background = 0xff202020, onFill = 0xff0000ff, offText = 0xffff0000, onText = 0xff00ff00;

struct State
{
    bool enabled = true, toggled = false, pressed = false, hovered = false;
};

/** A text button with the probes' colours and optional component properties. */
struct TestButton : juce::TextButton
{
    explicit TestButton (const juce::String& caption = {})
    {
        setButtonText (caption);
        setColour (buttonColourId, juce::Colour (background));
        setColour (buttonOnColourId, juce::Colour (onFill));
        setColour (textColourOffId, juce::Colour (offText));
        setColour (textColourOnId, juce::Colour (onText));
    }

    TestButton& set (const char* key, const juce::var& value)
    {
        getProperties().set (key, value);
        return *this;
    }

    void apply (State state)
    {
        setEnabled (state.enabled);
        setToggleState (state.toggled, juce::dontSendNotification);
        setState (state.pressed ? buttonDown : buttonNormal);
    }
};

/** The button at w x h in the given state, painted by the look onto a transparent picture. */
inline juce::Image paint (juce::LookAndFeel& look, TestButton& button, int w, int h, State state = {})
{
    button.setSize (w, h);
    button.apply (state);

    juce::Image image (juce::Image::ARGB, w, h, true);
    juce::Graphics g (image);
    look.drawButtonBackground (g, button, button.findColour (juce::TextButton::buttonColourId), state.hovered,
                               state.pressed);
    look.drawButtonText (g, button, state.hovered, state.pressed);
    return image;
}

/** How strongly a pixel shows a probe colour: its own channel well above the other two. */
inline bool shows (juce::Colour c, juce::uint32 probe)
{
    const auto p = juce::Colour (probe);
    const auto distance = std::abs (c.getRed() - p.getRed()) + std::abs (c.getGreen() - p.getGreen())
                        + std::abs (c.getBlue() - p.getBlue());
    return c.getAlpha() > 128 && distance < 200;
}

inline int count (const juce::Image& image, const std::function<bool (juce::Colour)>& test,
                  juce::Rectangle<int> area = { 0, 0, 1 << 16, 1 << 16 })
{
    int n = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            n += test (image.getPixelAt (x, y)) ? 1 : 0;
    return n;
}

inline int count (const juce::Image& image, juce::uint32 probe, juce::Rectangle<int> area = { 0, 0, 1 << 16, 1 << 16 })
{
    return count (image, [probe] (juce::Colour c) { return shows (c, probe); }, area);
}

/** The smallest rectangle holding every pixel that passes the test; empty when none does. */
inline juce::Rectangle<int> boundsOf (const juce::Image& image, const std::function<bool (juce::Colour)>& test)
{
    juce::Rectangle<int> bounds;
    bool any = false;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (test (image.getPixelAt (x, y)))
            {
                const juce::Rectangle<int> pixel (x, y, 1, 1);
                bounds = any ? bounds.getUnion (pixel) : pixel;
                any = true;
            }
    return bounds;
}

inline juce::Rectangle<int> boundsOf (const juce::Image& image, juce::uint32 probe)
{
    return boundsOf (image, [probe] (juce::Colour c) { return shows (c, probe); });
}

/** The mean position of the pixels that show a probe colour inside an area. */
inline juce::Point<float> centroid (const juce::Image& image, juce::uint32 probe, juce::Rectangle<int> area)
{
    juce::Point<float> sum;
    int n = 0;
    area = area.getIntersection (image.getBounds());
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (shows (image.getPixelAt (x, y), probe))
            {
                sum += { static_cast<float> (x), static_cast<float> (y) };
                ++n;
            }
    return n > 0 ? sum / static_cast<float> (n) : juce::Point<float> { -1.0f, -1.0f };
}
} // namespace ButtonPainter
