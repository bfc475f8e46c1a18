#pragma once

#include "gui/look/KwGuiPalette.h"
#include <juce_gui_basics/juce_gui_basics.h>

/** Base of the editor's own panels and controls: a component with the shared palette and the
    two hooks that overwrite windows and unit presets call without knowing the panel's class. */
class KwGuiBase : public juce::Component
{
public:
    KwGuiBase() = default;
    ~KwGuiBase() override = default;

    /** An overwrite window's answer: 0 "Overwrite", 1 "Save as new". */
    virtual void overwriteChoiceMade (int choice);

    /** Called right after a unit preset was applied to this panel. */
    virtual void unitPresetLoaded();

    juce::SharedResourcePointer<KwGuiPalette> palette;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwGuiBase)
};
