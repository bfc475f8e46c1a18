#pragma once

#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/controls/KwGuiBase.h"

#include <array>

struct StateBinder;

/** The random unit's switch row: "Bi" (bipolar output, "c0") and "Lin" (linear glide, "d0").
    The display and the engine take both from the state; the row itself acts on nothing. */
class SahCtrlButtonPanel : public KwGuiBase
{
public:
    SahCtrlButtonPanel();
    ~SahCtrlButtonPanel() override;

    enum Switch
    {
        bipolarSwitch,
        linearSwitch,
        numSwitches
    };

    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    juce::TextButton& getSwitch (Switch which) { return switches[static_cast<size_t> (which)]; }

    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    juce::SharedResourcePointer<KwCLAF_LfoButton> look;
    std::array<juce::TextButton, numSwitches> switches;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SahCtrlButtonPanel)
};
