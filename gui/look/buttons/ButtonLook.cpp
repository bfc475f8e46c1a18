/*
 * Supplies the state tests, outline paths and boxes that button looks draw with, plus two finished
 * drawings: a selector cell and an inset icon. The path and box functions return new objects and
 * change nothing, so their order does not matter. Outlines start at 0.5 so that a 1 px stroke
 * covers whole edge pixels instead of straddling two.
 */
#include "gui/look/buttons/ButtonLook.h"

namespace ButtonLook
{
bool isPressed (const juce::Button& button)
{
    return button.getState() == juce::Button::buttonDown;
}

bool isLit (const juce::Button& button)
{
    // The enabled state is not considered here, so a look that must stay unlit while disabled has
    // to test that itself.
    return button.getToggleState() || isPressed (button);
}

juce::Path connectedBody (const juce::Button& button, float cornerSize)
{
    juce::Path body;
    const float w = static_cast<float> (button.getWidth() - 1);
    const float h = static_cast<float> (button.getHeight() - 1);

    if (w <= 0.0f || h <= 0.0f)
        return body;

    const bool left = button.isConnectedOnLeft(), right = button.isConnectedOnRight();
    const bool top = button.isConnectedOnTop(), bottom = button.isConnectedOnBottom();

    // The four flags run top left, top right, bottom left, bottom right. A button joined only on
    // its left gets square left corners and keeps both right ones round.
    body.addRoundedRectangle (0.5f, 0.5f, w, h, cornerSize, cornerSize, ! (left || top), ! (right || top),
                              ! (left || bottom), ! (right || bottom));
    return body;
}

juce::Path scaledAbout (const juce::Path& path, float factor, juce::Rectangle<float> box)
{
    auto scaled = path;
    scaled.applyTransform (juce::AffineTransform::scale (factor, factor, box.getCentreX(), box.getCentreY()));
    return scaled;
}

juce::Path edgeFrame (const juce::Component& c)
{
    juce::Path frame;
    frame.addRectangle (0.5f, 0.5f, static_cast<float> (juce::jmax (c.getWidth() - 1, 0)),
                        static_cast<float> (juce::jmax (c.getHeight() - 1, 0)));
    return frame;
}

juce::Rectangle<float> bandBox (const juce::Component& c, int inset)
{
    // A height of 20 with an inset of 3 leaves a band 14 high; a height of 5 would give -1 and is
    // held at 0.
    return juce::Rectangle<int> (0, inset, juce::jmax (c.getWidth(), 0), juce::jmax (c.getHeight() - 2 * inset, 0)).toFloat();
}

juce::Rectangle<float> insetBox (const juce::Component& c, int inset)
{
    return juce::Rectangle<int> (inset, inset, juce::jmax (c.getWidth() - 2 * inset, 0),
                                 juce::jmax (c.getHeight() - 2 * inset, 0))
        .toFloat();
}
void drawCell (juce::Graphics& g, juce::Button& button, juce::Colour outline, bool hovered)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    const auto cell = connectedBody (button, 1.5f);
    if (cell.isEmpty())
        return;

    const bool enabled = button.isEnabled();
    const auto on = button.findColour (juce::TextButton::buttonOnColourId);

    // The fill has to come before the edges: half of each stroke lies inside the body and would be
    // painted over.
    if (enabled && button.getToggleState())
    {
        g.setColour (on);
        g.fillPath (cell);
    }

    g.setColour (outline);
    g.strokePath (cell, juce::PathStrokeType (1.0f));

    if (enabled && hovered)
    {
        g.setColour (on);
        g.strokePath (cell, juce::PathStrokeType (1.0f));
    }
}

void strokeInsetIcon (juce::Graphics& g, juce::Button& button, const juce::Path& icon, float thickness)
{
    if (! button.isEnabled())
        return;

    const bool toggled = button.getToggleState();
    auto colour = button.findColour (toggled ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (! toggled && button.isMouseOver (false))
        colour = colour.brighter (0.7f);

    // The cast drops the fraction: a height of 24 gives 4.8, so the inset is 4 px.
    const auto box = insetBox (button, static_cast<int> (0.2f * static_cast<float> (button.getHeight())));
    g.setColour (colour);
    g.strokePath (KnobLook::fittedCopy (icon, box, true), juce::PathStrokeType (thickness));
}
} // namespace ButtonLook
