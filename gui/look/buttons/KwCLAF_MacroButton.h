#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The macro unit's button: a rounded body with "ON" or "OFF" over the caption. */
class KwCLAF_MacroButton : public KwCLAF_Base
{
public:
    KwCLAF_MacroButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The body both this and the modulation-unit selector draw: filled in the on colour while
        active, with a darker edge and a hover edge. */
    static void drawBody (juce::Graphics& g, juce::Button& button, float cornerSize, juce::Colour hoverColour,
                          float hoverThickness, bool shouldDrawButtonAsHighlighted);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_MacroButton)
};
