#pragma once

#include "gui/look/KwCLAF_Base.h"

/** An icon button: the icon named by "svgname" ("power", "minimize" (a down triangle when on, a
    right one when off), "menu", "<", ">", "mod", "show", "sync", "rev", "lock"), zoomed by "scale"
    about the middle, on the button colour; a light frame while hovered. The caption is never drawn. */
class KwCLAF_SvgButton : public KwCLAF_Base
{
public:
    KwCLAF_SvgButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_SvgButton)
};
