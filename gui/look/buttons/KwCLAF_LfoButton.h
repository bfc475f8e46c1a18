#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The small switch and action buttons of the unit panels: a framed cell, filled while on, and
    the icon the caption names ("Sync", "Phi", "Exp", "Sat", "SC", "Lin", "Ext", "Open", "Close",
    "Connect", "Trash", "Dice", "Add", "xfb", "inv", "pingpong", "duck"), or for "Bi" a "+" and a
    "-" either side of a diagonal. A button captioned "----" is inactive. The caption is never drawn. */
class KwCLAF_LfoButton : public KwCLAF_Base
{
public:
    KwCLAF_LfoButton() = default;

    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics& g, juce::TextButton& button, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_LfoButton)
};
