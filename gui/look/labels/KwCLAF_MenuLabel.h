#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The preset-name label of the preset bar: a rounded background and the text in the
    "SemiBold" face at 0.9 of the height. */
class KwCLAF_MenuLabel : public KwCLAF_Base
{
public:
    KwCLAF_MenuLabel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_MenuLabel)
};
