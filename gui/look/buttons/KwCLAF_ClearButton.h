#pragma once

#include "gui/look/KwCLAF_Base.h"

/** A framed cell crossed from corner to corner, the cross in the on colour while held down;
    a wider light frame while hovered. */
class KwCLAF_ClearButton : public KwCLAF_Base
{
public:
    KwCLAF_ClearButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_ClearButton)
};
