#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The caption button of the choice selectors and dialogs: a rounded body (corners "cornerfactor",
    square where the button joins a neighbour) in the on colour while lit, a "outlinecolor" edge,
    and the caption in the embedded "Medium" face, "fontsize" of the text box high. */
class KwCLAF_DirButton : public KwCLAF_Base
{
public:
    KwCLAF_DirButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

    /** The body, its "outlinecolor" edge (when asked for) and its hover edge, as this look draws
        them; the back button and the filter-type look share it. */
    static void drawBody (juce::Graphics& g, juce::Button& button, bool shouldDrawButtonAsHighlighted,
                          bool withOutline = true);

    /** The caption as this look draws it (nothing while disabled); the filter-type look shares it. */
    static void drawCaption (juce::Graphics& g, juce::Button& button);

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_DirButton)
};
