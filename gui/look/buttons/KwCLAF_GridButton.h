#pragma once

#include "gui/look/KwCLAF_Base.h"

/** A gate-sequencer grid cell: a disc, lit while the step is on. */
class KwCLAF_GridButton : public KwCLAF_Base
{
public:
    KwCLAF_GridButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_GridButton)
};
