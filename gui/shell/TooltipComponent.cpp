/*
 * On each timer tick the main mouse source is asked which component lies under it, and that
 * component's tip replaces the label's text.
 */
#include "gui/shell/TooltipComponent.h"

TooltipComponent::TooltipComponent()
    : juce::Label ("tooltip")
{
    // A touch screen has no mouse to follow.
    if (! juce::Desktop::getInstance().getMainMouseSource().isTouch())
        startTimer (pollInterval);
}

TooltipComponent::~TooltipComponent()
{
    stopTimer();
}

juce::String TooltipComponent::getTipFor (juce::Component* component)
{
    // A null component fails this cast too, so with nothing under the mouse the strip is emptied.
    if (auto* client = dynamic_cast<juce::TooltipClient*> (component))
        if (! component->isCurrentlyBlockedByAnotherModalComponent())
            return client->getTooltip();

    return {};
}

void TooltipComponent::showTipFor (juce::Component* componentUnderMouse)
{
    setText (getTipFor (componentUnderMouse), juce::dontSendNotification);
}

void TooltipComponent::timerCallback()
{
    showTipFor (juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse());
}
