#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A left-button mouse event on a component, as the framework would deliver it, for calling
    a component's mouse handlers directly. */
inline juce::MouseEvent makeLeftClick (juce::Component& target, juce::Point<float> position,
                                       juce::ModifierKeys mods = {}, int numberOfClicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), position,
                             mods.withFlags (juce::ModifierKeys::leftButtonModifier), 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                             &target, &target, now, position, now, numberOfClicks, false);
}
