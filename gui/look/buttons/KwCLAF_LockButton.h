#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The padlock button: a dark-rimmed rounded body, filled with the on colour while toggled, a
    white frame while hovered and the padlock in the text colour of its state. */
class KwCLAF_LockButton : public KwCLAF_Base
{
public:
    KwCLAF_LockButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_LockButton)
};
