/*
 * Paints a two-way switch in one background pass: the frame first, then, while enabled, the two
 * halves with their letters, and the hover edge last. The frame is a static method that needs no
 * look object, so another look can call it. The text pass stays empty because the letters belong
 * to the halves and not to the button's caption.
 */
#include "gui/look/buttons/KwCLAF_AbButton.h"

#include "gui/look/buttons/ButtonLook.h"

void KwCLAF_AbButton::drawSwitchFrame (juce::Graphics& g, juce::Button& button)
{
    const float W = static_cast<float> (juce::jmax (button.getWidth() - 1, 0));
    const float H = static_cast<float> (juce::jmax (button.getHeight() - 1, 0));

    g.fillAll (button.findColour (juce::TextButton::buttonColourId));
    g.setColour (KnobLook::withAlphaByte (button.findColour (juce::TextButton::buttonOnColourId), 0xb2));
    // The half pixel centres the line on a pixel column when W is even: a width of 41 gives W = 40
    // and x = 20.5, which fills column 20 exactly.
    g.drawLine (W / 2.0f + 0.5f, 0.5f, W / 2.0f + 0.5f, H + 0.5f, 1.0f);
    g.strokePath (ButtonLook::edgeFrame (button), juce::PathStrokeType (1.0f));
}

void KwCLAF_AbButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                            bool shouldDrawButtonAsHighlighted, bool)
{
    drawSwitchFrame (g, button);

    if (! button.isEnabled())
        return;

    const float W = static_cast<float> (juce::jmax (button.getWidth() - 1, 0));
    const float H = static_cast<float> (juce::jmax (button.getHeight() - 1, 0));
    // Holding the button down counts as on, so a switch that is off already shows B while pressed.
    const bool active = ButtonLook::isLit (button);
    const auto on = button.findColour (juce::TextButton::textColourOnId);
    const auto off = button.findColour (juce::TextButton::textColourOffId);

    // The chosen half is filled light grey and the other outlined.
    const auto drawHalf = [&] (juce::Rectangle<float> half, bool chosen, const char* letter)
    {
        if (chosen)
        {
            g.setColour (juce::Colour (0xffd0d0d0));
            g.fillRect (half);
        }
        else
        {
            juce::Path edge;
            edge.addRectangle (half);
            g.setColour (juce::Colour (0xff808080));
            g.strokePath (edge, juce::PathStrokeType (1.0f));
        }

        drawFittedText (g, letter, "SemiBold", half, 1.0f, chosen ? on : off, juce::Justification::centred);
    };

    // The halves share one edge: with a height of 21, H is 20, so A runs from 0.5 to 10.5 and B
    // from 10.5 to 20.5.
    drawHalf ({ 0.5f, 0.5f, W, H / 2.0f }, ! active, "A");
    drawHalf ({ 0.5f, H / 2.0f + 0.5f, W, H - H / 2.0f }, active, "B");

    if (shouldDrawButtonAsHighlighted)
    {
        g.setColour (juce::Colour (0xffa0a0a0));
        g.strokePath (ButtonLook::edgeFrame (button), juce::PathStrokeType (1.0f));
    }
}

void KwCLAF_AbButton::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool) {}
