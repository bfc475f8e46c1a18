#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The button of a macro control. In momentary mode it is on from the press to the release;
    in toggle mode each press flips it. A right click offers the two modes in a menu, whose
    choice is stored through modeValue. */
class MomentaryButton : public juce::TextButton,
                        private juce::Value::Listener
{
public:
    MomentaryButton();
    ~MomentaryButton() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    /** The mode menu's answer: 1 "Momentary", 2 "Toggle", anything else (dismissed) nothing. */
    void modeMenuItemChosen (int result);

    /** Makes modeValue refer to the stored mode and follows it from now on. */
    void referModeTo (const juce::Value& storedMode);

    bool menuEnabled = true;
    bool momentary = false;
    juce::Value modeValue;

    /** The mouse buttons and keys held right now; replaceable for tests. */
    std::function<juce::ModifierKeys()> currentModifiers;

private:
    void valueChanged (juce::Value& value) override;
    void switchTo (bool on);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MomentaryButton)
};
