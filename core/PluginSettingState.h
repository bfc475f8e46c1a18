#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The per-user settings of the plug-in: preset folders, window size and scale. */
class PluginSettingState
{
public:
    PluginSettingState() = default;
    virtual ~PluginSettingState() = default;

    virtual void setPresetName (const juce::String& name) { presetName = name; }

    void loadSettings() {}
    void saveSettings() {}

    juce::Value presetName;

private:
    JUCE_DECLARE_NON_COPYABLE (PluginSettingState)
};
