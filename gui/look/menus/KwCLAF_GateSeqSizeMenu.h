#pragma once

#include "gui/look/KwCLAF_Base.h"

/** The size menu of the gate sequencer: a combo box on its "bgcolor" with a small arrow in
    the lower right corner and its text centred, full size for one character and smaller for
    more. "fontface" and "fontsize" choose the text's face and size. */
class KwCLAF_GateSeqSizeMenu : public KwCLAF_Base
{
public:
    KwCLAF_GateSeqSizeMenu() = default;

    void drawComboBox (juce::Graphics& g, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox& box) override;
    juce::Font getComboBoxFont (juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwCLAF_GateSeqSizeMenu)
};
