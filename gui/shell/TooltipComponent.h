#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A label that shows the tooltip of whatever component is under the mouse, polled every
    123 ms, so tooltips appear in the strip instead of in pop-up windows. */
class TooltipComponent : public juce::Label,
                         private juce::Timer
{
public:
    TooltipComponent();
    ~TooltipComponent() override;

    /** The tooltip of a component: its own text when it has one and no modal window blocks
        it; otherwise empty. */
    virtual juce::String getTipFor (juce::Component* component);

    /** Shows the tip of the component under the mouse, or nothing. */
    void showTipFor (juce::Component* componentUnderMouse);

    static constexpr int pollInterval = 123;

private:
    void timerCallback() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TooltipComponent)
};
