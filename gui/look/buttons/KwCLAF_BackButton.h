#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The direction button: the caption button's body over a "bgcolor" fill, with a thin
    left-pointing chevron (zoomed by "scale") instead of the caption. */
class KwCLAF_BackButton : public KwCLAF_Base
{
public:
    KwCLAF_BackButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_BackButton)
};
