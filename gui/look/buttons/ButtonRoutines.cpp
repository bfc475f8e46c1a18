/*
 * Draws three alternative button faces from the button's state, colour ids and properties: a
 * chevron in place of the caption, a rounded body that squares off at joined edges, and a framed
 * body holding an icon or text. The two background routines paint from back to front, fill, edge,
 * then any content and hover frame, so that later strokes stay visible. Nothing is kept between
 * calls, so a changed property shows at the next paint.
 */
#include "gui/look/buttons/ButtonRoutines.h"

#include "gui/look/icons/ButtonIconSet.h"
#include "gui/look/buttons/ButtonLook.h"
#include "gui/look/KwCLAF_Base.h"
#include "gui/look/icons/LookIcons.h"

namespace ButtonRoutines
{
void drawArrowButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    if (! button.isEnabled())
        return;

    // Cut to whole pixels: 0.19 of a height of 30 is 5.7, which gives an inset of 5.
    const int inset = static_cast<int> (0.19f * static_cast<float> (button.getHeight()));
    const auto box = ButtonLook::insetBox (button, inset);

    g.setColour (button.findColour (ButtonLook::isLit (button) ? juce::TextButton::textColourOnId
                                                                : juce::TextButton::textColourOffId));
    g.fillPath (KnobLook::fittedCopy (button.getButtonText() == "<" ? LookIcons::chevronLeft() : LookIcons::chevronRight(),
                                      box, true));
}

void drawRoundedButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                  bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    g.fillAll (KnobLook::readColour (button, "bgcolor", "ff000000"));

    const auto body = ButtonLook::connectedBody (button, static_cast<float> (KnobLook::readDouble (button, "cornerfactor", 2.0)));
    if (body.isEmpty())
        return;

    const bool enabled = button.isEnabled();
    // The down state is taken from the caller's flag, not from the button as ButtonLook::isLit
    // does, so a caller can show a pressed face of its own choosing.
    const bool on = button.getToggleState() || shouldDrawButtonAsDown;
    const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);

    g.setColour (enabled && on ? onColour : button.findColour (juce::TextButton::buttonColourId));
    g.fillPath (body);

    g.setColour (KnobLook::readColour (button, "outlinecolor", "0"));
    g.strokePath (body, juce::PathStrokeType (0.8f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    // This stroke follows the same path as the outline but is wider, 1 px against 0.8 px, so it
    // covers the outline while hovered.
    if (enabled && shouldDrawButtonAsHighlighted)
    {
        g.setColour (onColour.brighter (0.1f));
        g.strokePath (body, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }
}

void drawIconOrTextButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                     bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    const bool enabled = button.isEnabled();
    // A "----" caption suppresses the content and the hover frame only. The body can still light
    // up, because lit does not depend on active.
    const bool active = enabled && button.getButtonText() != "----";
    const bool lit = (button.getToggleState() || shouldDrawButtonAsDown) && enabled;
    const float w = static_cast<float> (button.getWidth()), h = static_cast<float> (button.getHeight());
    const auto onColour = button.findColour (juce::TextButton::buttonOnColourId);

    g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    juce::Path body;
    body.addRoundedRectangle (0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f), 1.8f);
    if (lit)
    {
        g.setColour (onColour);
        g.fillPath (body);
    }
    g.setColour (KnobLook::readColour (button, "outlinecolor", "0xff808080"));
    g.strokePath (body, juce::PathStrokeType (1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));

    if (! active)
        return;

    // The band leaves 12 % of the height free above and below: a 50 px high button has its content
    // from 6 to 44.
    const juce::Rectangle<float> content (0.0f, 0.12f * h, w, 0.76f * h);
    const auto& caption = button.getButtonText();

    if (KnobLook::readInt (button, "svg", 0) == 1)
    {
        // The path stays empty for a caption other than these three, and then no icon is drawn.
        juce::Path icon;
        if (caption == "Menu")
            icon = ButtonIconSet::fitted (ButtonIconSet::menu, content.reduced (0.1f * content.getHeight()));
        else if (caption == "Trash")
            icon = ButtonIconSet::fitted (ButtonIconSet::trash, content);
        else if (caption == "Dice")
            icon = ButtonIconSet::fitted (ButtonIconSet::dice, content);

        g.setColour (button.findColour (lit ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId));
        g.fillPath (icon);
    }
    else
    {
        // Text keeps the label colour whether the button is lit or not; only the icons switch
        // between the on and off text colours.
        drawFittedText (g, caption, KnobLook::readText (button, "fontface", "Medium"), content,
                        static_cast<float> (KnobLook::readDouble (button, "fontsize", 0.65)),
                        button.findColour (juce::Label::textColourId), juce::Justification::centred);
    }

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (onColour);
        g.strokePath (body, juce::PathStrokeType (2.0f));
    }
}
} // namespace ButtonRoutines
