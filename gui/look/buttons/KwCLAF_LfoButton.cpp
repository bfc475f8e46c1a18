/*
 * Paints small captioned buttons in two passes. The background pass builds one path for the cell,
 * fills it while the button is on and strokes it as outline and hover frame. The text pass never
 * prints the caption but uses it as a key: "Bi" gets two signs, a caption in the icon table gets
 * its icon, and anything else stays blank. The caption "----" switches off the fill, the hover
 * frame and the on colour in both passes.
 */
#include "gui/look/buttons/KwCLAF_LfoButton.h"

#include "gui/look/icons/ButtonIconSet.h"
#include "gui/look/buttons/ButtonLook.h"

#include <optional>

namespace
{
// The extra inset an icon gets inside the text box. It is kept as a kind, not as pixels, because
// both insets scale with a box that is known only while painting.
enum class IconBox
{
    standard,
    sixPercentOfWidth, // off every side of the standard box
    tenPercentOfHeight
};

struct CaptionIcon
{
    ButtonIconSet::Icon icon;
    IconBox box;
};

// Looks the caption up by exact, case-sensitive comparison; an unknown caption gives nullopt,
// which the text paint takes as nothing to draw.
std::optional<CaptionIcon> iconFor (const juce::String& caption, bool toggled)
{
    using I = ButtonIconSet;
    // Rebuilt on each call because the "SC" entry depends on toggled; a static table would keep
    // the icon of the first call.
    const std::pair<const char*, CaptionIcon> table[] = {
        { "Sync", { I::metronome, IconBox::standard } },
        { "Phi", { I::phase, IconBox::standard } },
        { "Exp", { I::square, IconBox::standard } },
        { "Sat", { I::saturate, IconBox::standard } },
        { "SC", { toggled ? I::plugJoined : I::plugApart, IconBox::sixPercentOfWidth } },
        { "Lin", { I::wave, IconBox::tenPercentOfHeight } },
        { "Ext", { I::plugCable, IconBox::standard } },
        { "Open", { I::open, IconBox::standard } },
        { "Close", { I::close, IconBox::standard } },
        { "Connect", { I::connect, IconBox::standard } },
        { "Trash", { I::trash, IconBox::standard } },
        { "Dice", { I::dice, IconBox::standard } },
        { "Add", { I::add, IconBox::standard } },
        { "xfb", { I::crossFeed, IconBox::standard } },
        { "inv", { I::invert, IconBox::standard } },
        { "pingpong", { I::pingPong, IconBox::standard } },
        { "duck", { I::duck, IconBox::standard } },
    };

    for (const auto& [name, icon] : table)
        if (caption == name)
            return icon;

    return std::nullopt;
}

bool isInactiveCaption (const juce::Button& button)
{
    return button.getButtonText() == KnobLook::unassignedName;
}
} // namespace

void KwCLAF_LfoButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    const float w1 = static_cast<float> (juce::jmax (button.getWidth() - 1, 0));
    const float h1 = static_cast<float> (juce::jmax (button.getHeight() - 1, 0));
    // Half a pixel in and one pixel smaller than the button, so the 1-pixel outline stays inside
    // its bounds.
    const juce::Rectangle<float> cellArea (0.5f, 0.5f, w1, h1);

    juce::Path cell;
    cell.addRoundedRectangle (cellArea, 1.8f);

    if (button.getButtonText() == "Bi")
    {
        // The diagonal joins the same path as the cell, so the outline and the hover stroke both
        // draw it, while as a single line it adds no area to the fill. A height h1 of 20 keeps its
        // ends 2 pixels off the cell.
        const auto inner = cellArea.reduced (0.1f * h1);
        cell.startNewSubPath (inner.getBottomLeft());
        cell.lineTo (inner.getTopRight());
    }

    // A "----" button is inactive: never filled and never framed, whatever its state.
    const bool active = button.isEnabled() && ! isInactiveCaption (button);

    if (active && button.getToggleState())
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.fillPath (cell);
    }

    // Stroked after the fill, which would otherwise cover the inner half of the line.
    g.setColour (KnobLook::readColour (button, "outlinecolor", "0xff808080"));
    g.strokePath (cell, juce::PathStrokeType (1.0f));

    if (active && shouldDrawButtonAsHighlighted)
    {
        g.setColour (button.findColour (juce::TextButton::buttonOnColourId));
        g.strokePath (cell, juce::PathStrokeType (2.0f));
    }
}

void KwCLAF_LfoButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    const auto caption = button.getButtonText();
    const bool marked = ButtonLook::isLit (button) && ! isInactiveCaption (button);

    auto colour = button.findColour (marked ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (button.isMouseOver (false))
        colour = colour.darker (0.2f);

    // The cast drops the fraction: a height of 30 gives 3.6, so an inset of 3.
    const auto box = ButtonLook::bandBox (button, static_cast<int> (0.12f * static_cast<float> (button.getHeight())));

    if (caption == "Bi")
    {
        const float bh = box.getHeight();
        const float x = 0.1f * bh;
        const float y = box.getY() + 0.1f * bh;
        const float wi = juce::jmax (box.getWidth() - 0.2f * bh, 0.0f);
        const float hi = juce::jmax (bh - 0.2f * bh, 0.0f);

        // Each sign takes half the width and 0.6 of the height, "+" from the top and "-" from 0.4
        // down, which puts them above and below the diagonal. With hi = 16, "+" spans 0 to 9.6 and
        // "-" 6.4 to 16.
        drawFittedText (g, "+", "Bold", { x, y, wi / 2.0f, 0.6f * hi }, 1.9f, colour, juce::Justification::centred);
        drawFittedText (g, "-", "Bold", { x + wi / 2.0f, y + 0.4f * hi, wi / 2.0f, 0.6f * hi }, 2.5f, colour,
                        juce::Justification::centred);
        return;
    }

    const auto icon = iconFor (caption, button.getToggleState());
    if (! icon)
        return;

    // In a box 50 wide and 20 high, "SC" loses 0.06 * 50 = 3 pixels on every side and "Lin" 0.1 *
    // 20 = 2.
    auto iconBox = box;
    if (icon->box == IconBox::sixPercentOfWidth)
        iconBox = box.reduced (0.06f * box.getWidth());
    else if (icon->box == IconBox::tenPercentOfHeight)
        iconBox = box.reduced (0.1f * box.getHeight());

    g.setColour (colour);
    g.fillPath (ButtonIconSet::fitted (icon->icon, iconBox));
}
