#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The text line of the tooltip strip: the "Regular" face at three quarters of the height in
    points, always at the same transparency. */
class KwCLAF_TooltipLabel : public KwCLAF_Base
{
public:
    KwCLAF_TooltipLabel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;
    juce::Font getLabelFont (juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_TooltipLabel)
};
