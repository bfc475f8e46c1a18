#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The info mark of the tooltip strip: the info icon in the text colour, slightly
    transparent; no background and no text. */
class KwCLAF_InfoSvgLabel : public KwCLAF_Base
{
public:
    KwCLAF_InfoSvgLabel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_InfoSvgLabel)
};
