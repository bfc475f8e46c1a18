#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The standard caption under knobs and buttons: its text in the face named by "fontface"
    (default "Medium") at "fontsize" (default 0.6) of the height, fainter when disabled; no background. */
class KwCLAF_Label : public KwCLAF_Base
{
public:
    KwCLAF_Label() = default;

    void drawLabel (juce::Graphics& g, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_Label)
};
