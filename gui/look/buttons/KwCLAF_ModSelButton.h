#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The modulation-unit selector of the add menu: the macro button's body and the caption in the
    face "fontface", "fontsize" of the button high. */
class KwCLAF_ModSelButton : public KwCLAF_Base
{
public:
    KwCLAF_ModSelButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_ModSelButton)
};
