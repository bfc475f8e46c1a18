#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The A/B switch: an "A" half on top and a "B" half below, the chosen half light grey (A while off, B while on). */
class KwCLAF_AbButton : public KwCLAF_Base
{
public:
    KwCLAF_AbButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The switch frame both two-way switches share: the centre line and the outer edge in the
        on colour, a little transparent, drawn in every state. */
    static void drawSwitchFrame (juce::Graphics& g, juce::Button& button);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_AbButton)
};
