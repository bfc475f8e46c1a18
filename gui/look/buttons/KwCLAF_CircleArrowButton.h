#pragma once

#include "gui/look/KwCLAF_Base.h"

/** A ring around a right-pointing triangle, or a small down caret when "svgname" is "cate"; in
    the on colour while toggled or held down, drawn also when disabled. */
class KwCLAF_CircleArrowButton : public KwCLAF_Base
{
public:
    KwCLAF_CircleArrowButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_CircleArrowButton)
};
