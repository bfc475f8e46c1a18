#pragma once

#include "gui/look/KwCLAF_InfoSvgLabel.h"
#include "gui/look/KwCLAF_TooltipLabel.h"
#include "gui/look/KwGuiBase.h"
#include "gui/shell/TooltipComponent.h"

/** The strip along the bottom of the window: an info mark and the tooltip of the control
    under the mouse. */
class Corvel_TooltipPanel : public KwGuiBase
{
    // Declared first, so the looks outlive the labels drawn with them.
    juce::SharedResourcePointer<KwCLAF_InfoSvgLabel> infoLook;
    juce::SharedResourcePointer<KwCLAF_TooltipLabel> tipLook;

public:
    Corvel_TooltipPanel();
    ~Corvel_TooltipPanel() override;

    void resized() override;

    const juce::Colour stripColour;
    juce::Label infoLabel;
    TooltipComponent tipText;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Corvel_TooltipPanel)
};
