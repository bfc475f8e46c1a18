#pragma once

#include "gui/look/buttons/KwCLAF_LfoButton.h"
#include "gui/controls/KwGuiBase.h"

#include <array>
#include <functional>

struct StateBinder;

/** The step editor's row of fifteen connection toggles: toggle k, over the column of step
    k + 1, joins that step to step k so the two form one bar. */
class StepConnectButtonPanel : public KwGuiBase,
                               public juce::Value::Listener
{
public:
    StepConnectButtonPanel();
    ~StepConnectButtonPanel() override;

    static constexpr int numToggles = 15;

    /** Toggle k bound to prefix + "q0" .. "q9", "r0" .. "r4" (default off). */
    void attachToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& prefix);

    std::array<bool, numToggles> getFlags() const;

    /** Set by the owner: the flags after any toggle changed. */
    std::function<void (const std::array<bool, numToggles>& joined)> onConnectionsChange;

    /** Any toggle: the flags to the owner through onConnectionsChange. */
    void valueChanged (juce::Value& value) override;
    void resized() override;
    void paint (juce::Graphics& g) override;

    std::array<juce::TextButton, numToggles> toggles;

private:
    juce::SharedResourcePointer<KwCLAF_LfoButton> look;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StepConnectButtonPanel)
};
