#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The slider of the editor's own controls: a framework slider whose tooltip the panels set,
    which the tooltip strip shows for the control under the mouse. */
class KwSlider : public juce::Slider
{
public:
    KwSlider() = default;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwSlider)
};
