#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The dice button: a text button that remembers whether the click that triggered it came
    from the right mouse button, so one button can offer two actions (left: randomise,
    right: initialise). The framework sets the flag before the listeners and the click
    callback run, so it always describes the current click. */
class RndButton : public juce::TextButton
{
public:
    RndButton() = default;

    void clicked (const juce::ModifierKeys& modifiers) override;

    /** The unit panels' Dice: caption, dice look (drawn as its icon, no outline), tooltip, the
        face colour on and off, and the icon's colours. */
    void setUpAsDice (juce::LookAndFeel& diceLook, juce::Colour face, juce::Colour iconOff, juce::Colour iconOn);

    bool rightClicked = false;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RndButton)
};
