#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The macro name label: a "bgcolor" background, an optional thin frame ("outline" 1) and
    the text, which a disabled label hides. */
class KwCLAF_Label2 : public KwCLAF_Base
{
public:
    KwCLAF_Label2() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_Label2)
};
