#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The tempo-sync toggle: a "corner"-rounded body over a "bgcolor" fill and the metronome. */
class KwCLAF_SyncButton : public KwCLAF_Base
{
public:
    KwCLAF_SyncButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_SyncButton)
};
