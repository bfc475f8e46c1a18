#pragma once

#include "gui/look/KwCLAF_Base.h"

/** An icon label: the "Down", "Up" or "Duck" icon chosen by the label text, on "bgcolor".
    The text itself is never drawn. */
class KwCLAF_SvgLabel : public KwCLAF_Base
{
public:
    KwCLAF_SvgLabel() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_SvgLabel)
};
