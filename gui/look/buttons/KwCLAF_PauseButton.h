#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The transport icon of the repeat, reverse and tape-stop units: "svgname" "pause" (the
    default), "reverse" or "repeat", drawn only while enabled; a grey frame while hovered. */
class KwCLAF_PauseButton : public KwCLAF_Base
{
public:
    KwCLAF_PauseButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_PauseButton)
};
