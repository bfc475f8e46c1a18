/*
 * Paints a button whose caption picks a filter curve. The constructor builds the seven curves
 * once, as rounded polylines in a 100 x 100 design box, so painting only has to select one and
 * stroke it. The background paint fills the cell, stores the stroke width and draws the frame; the
 * text paint then reads that width, so the background has to be painted first.
 */
#include "gui/look/buttons/KwCLAF_FilterModeButton.h"

#include "gui/look/buttons/ButtonLook.h"

namespace
{
juce::Path polyline (std::initializer_list<std::initializer_list<juce::Point<float>>> subPaths)
{
    juce::Path path;
    for (const auto& points : subPaths)
    {
        // Every sub-path needs at least one point, since the first is read before the loop tests
        // for the end.
        auto p = points.begin();
        path.startNewSubPath (*p);
        while (++p != points.end())
            path.lineTo (*p);
    }
    return path;
}

juce::Path rounded (const juce::Path& path)
{
    return path.createPathWithRoundedCorners (16.0f);
}

// Matched by index to modeIconPaths: a new or moved name needs its curve at the same index in the
// constructor.
const char* const modeNames[] = { "LP", "BP", "HP", "NOTCH", "LO", "BELL", "HI" };
} // namespace

KwCLAF_FilterModeButton::KwCLAF_FilterModeButton()
{
    // Left to right in the 100 x 100 design box, then rounded again.
    const auto mirror = [] (const juce::Path& path)
    {
        auto flipped = path;
        // Maps x to 100 - x and keeps y: the "LP" corner at (70, 20) lands at (30, 20).
        flipped.applyTransform (juce::AffineTransform (-1.0f, 0.0f, 100.0f, 0.0f, 1.0f, 0.0f));
        return rounded (flipped);
    };

    auto& p = modeIconPaths;
    p[0] = rounded (polyline ({ { { 0, 20 }, { 70, 20 }, { 100, 100 } } }));
    p[1] = rounded (polyline ({ { { 0, 100 }, { 30, 15 }, { 70, 15 }, { 100, 100 } } }));
    p[2] = mirror (p[0]);
    p[3] = rounded (polyline ({ { { 0, 0 }, { 20, 0 }, { 40, 100 }, { 60, 100 }, { 80, 0 }, { 100, 0 } } }));
    p[4] = rounded (polyline ({ { { 0, 10 }, { 30, 10 }, { 60, 50 } }, { { 0, 90 }, { 30, 90 }, { 60, 50 }, { 100, 50 } } }));
    p[5] = rounded (polyline ({ { { 0, 50 }, { 25, 50 }, { 40, 10 }, { 60, 10 }, { 75, 50 } },
                                { { 25, 50 }, { 40, 90 }, { 60, 90 }, { 75, 50 }, { 100, 50 } } }));
    p[6] = mirror (p[4]);
}

void KwCLAF_FilterModeButton::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                                    bool shouldDrawButtonAsHighlighted, bool)
{
    g.fillAll (button.findColour (juce::TextButton::buttonColourId));

    const int w = button.getWidth();
    const int h = button.getHeight();
    // Set before the early return, so the text paint gets the width for the current height even
    // from a disabled button: 26 pixels give 25 * 0.08 = 2.
    iconStrokeThickness = juce::jlimit (1.0f, 4.0f, static_cast<float> (h - 1) * 0.08f);

    if (! button.isEnabled() || w - 1 <= 0 || h - 1 <= 0)
        return;

    const auto frame = ButtonLook::edgeFrame (button);
    g.setColour (button.findColour (juce::TextButton::buttonOnColourId));

    if (button.getToggleState())
        g.fillPath (frame);

    if (shouldDrawButtonAsHighlighted)
        g.strokePath (frame, juce::PathStrokeType (1.0f));
}

void KwCLAF_FilterModeButton::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const auto text = button.getButtonText();
    for (size_t i = 0; i < modeIconPaths.size(); ++i)
        if (text == modeNames[i])
            ButtonLook::strokeInsetIcon (g, button, modeIconPaths[i], iconStrokeThickness);
}
