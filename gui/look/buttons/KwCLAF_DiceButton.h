#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The dice face, lit while toggled or held by the mouse, its off colour darkened while
    hovered; a disabled button shows only its background. */
class KwCLAF_DiceButton : public KwCLAF_Base
{
public:
    KwCLAF_DiceButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_DiceButton)
};
