#pragma once

#include "gui/look/KwCLAF_Base.h"

#include <array>

/** The filter-mode selectors: a frame filled while on and the curve of the mode the caption
    names ("LP", "BP", "HP", "NOTCH", "LO", "BELL", "HI"), stroked in a width that follows the
    button's height. */
class KwCLAF_FilterModeButton : public KwCLAF_Base
{
public:
    KwCLAF_FilterModeButton();

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    // Written by every background paint and read by the text paint that follows it: message
    // thread only, as every paint.
    float iconStrokeThickness = 1.0f;
    std::array<juce::Path, 7> modeIconPaths;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_FilterModeButton)
};
