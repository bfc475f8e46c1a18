#pragma once

#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/controls/KwGuiBase.h"

#include <array>
#include <functional>

struct StateBinder;

/** The LFO's switch row: "Bi", "Phi", "Exp" and "Sat" on the keys "c0" .. "f0". Every switch
    change is told to the owner through onSwitchChange, so its display can redraw. */
class LfoCtrlButtonPanel : public KwGuiBase,
                           public juce::Value::Listener
{
public:
    LfoCtrlButtonPanel();
    ~LfoCtrlButtonPanel() override;

    enum Switch
    {
        bipolarSwitch,
        invertSwitch,
        squareSwitch,
        saturateSwitch,
        numSwitches
    };

    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    bool isOn (Switch which) const { return switches[static_cast<size_t> (which)].getToggleState(); }
    juce::TextButton& getSwitch (Switch which) { return switches[static_cast<size_t> (which)]; }

    /** Set by the owner: called on each switch change, bipolar true when it was "Bi". */
    std::function<void (bool bipolar)> onSwitchChange;

    void valueChanged (juce::Value& value) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<KwCLAF_LfoButton> look;
    std::array<juce::TextButton, numSwitches> switches;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LfoCtrlButtonPanel)
};

/** A switch of a source panel's switch row: the caption, the switch look, a toggle on each click,
    the tooltip and the rows' grey colours. The caller adds it. */
void setUpSwitchButton (juce::TextButton& button, juce::LookAndFeel& look, const juce::String& caption,
                        const juce::String& tooltip);
