#pragma once

#include "gui/look/buttons/ButtonRoutines.h"
#include "gui/look/KwCLAF_Base.h"

/** A look that installs the button routines, as any look can: one of the two backgrounds, with
    or without the arrow caption. */
struct ButtonRoutineLook : KwCLAF_Base
{
    ButtonRoutineLook (bool iconOrTextBackground, bool arrowCaption) : iconOrText (iconOrTextBackground), arrow (arrowCaption) {}

    void drawButtonBackground (juce::Graphics& g, juce::Button& b, const juce::Colour& c, bool over, bool down) override
    {
        if (iconOrText)
            ButtonRoutines::drawIconOrTextButtonBackground (g, b, c, over, down);
        else
            ButtonRoutines::drawRoundedButtonBackground (g, b, c, over, down);
    }

    void drawButtonText (juce::Graphics& g, juce::TextButton& b, bool over, bool down) override
    {
        if (arrow)
            ButtonRoutines::drawArrowButtonText (g, b, over, down);
    }

    bool iconOrText, arrow;
};
