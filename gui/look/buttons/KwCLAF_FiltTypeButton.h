#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The filter-type selector: a rounded body (corners "cornerfactor"), filled while on, and the
    caption as the caption buttons draw it. */
class KwCLAF_FiltTypeButton : public KwCLAF_Base
{
public:
    KwCLAF_FiltTypeButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_FiltTypeButton)
};
