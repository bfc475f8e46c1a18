#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The preset bar's buttons: a body with large corners, darkened under the mouse, and the caption,
    or an icon for "<", ">", "Menu", "Undo" and "Redo"; "svgoncolor" for either while toggled. */
class KwCLAF_PresetButton : public KwCLAF_Base
{
public:
    KwCLAF_PresetButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_PresetButton)
};
