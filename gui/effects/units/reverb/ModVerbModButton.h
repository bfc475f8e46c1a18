#pragma once

#include "gui/controls/KwModeSelectorBase.h"

/** One of two positions, "Input" or "Tail" (where the modulated reverb modulates); the
    tremolo reverb gives it other texts. Follows its value at the next message. */
class ModVerbModButton : public KwModeSelectorBase
{
public:
    ModVerbModButton();

    void bindToState (juce::ValueTree unitTree, StateBinder* binder, const juce::String& key);
    void setButtonTexts (const juce::String& first, const juce::String& second);
    void setButtonTooltips (const juce::String& first, const juce::String& second);

private:
    static Table makeTable();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModVerbModButton)
};
