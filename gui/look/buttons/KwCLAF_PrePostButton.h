#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The pre/post slide switch: a rounded track with "Pre" or "Post" and a knob at the left (off)
    or the right (on). */
class KwCLAF_PrePostButton : public KwCLAF_Base
{
public:
    KwCLAF_PrePostButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_PrePostButton)
};
