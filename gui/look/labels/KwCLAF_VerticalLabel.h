#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The rotated title of rack units, reading from bottom to top; the label's width, not its
    height, sets the text size. */
class KwCLAF_VerticalLabel : public KwCLAF_Base
{
public:
    KwCLAF_VerticalLabel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_VerticalLabel)
};
