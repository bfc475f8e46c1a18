#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The plus/minus switch: a "+" half on the left and a "-" half on the right, their colours
    swapping when the switch is on. */
class KwCLAF_PosOrNegButton : public KwCLAF_Base
{
public:
    KwCLAF_PosOrNegButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_PosOrNegButton)
};
