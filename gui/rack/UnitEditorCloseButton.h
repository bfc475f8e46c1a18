#pragma once

#include "gui/look/KwGuiPalette.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** The corner "Close" of a unit's large editor: a click switches the unit's Open key off as one
    undo step, and whoever hosts the editor closes it on that change. */
class UnitEditorCloseButton : public juce::TextButton
{
public:
    /** look: the shared switch look of the unit panels, which draws the "Close" icon. */
    explicit UnitEditorCloseButton (juce::LookAndFeel& look);
    ~UnitEditorCloseButton() override;

    /** The unit tree whose Open key (unit prefix + "w0") a click switches off. */
    void attachToUnit (juce::ValueTree unitTree, const juce::String& unitPrefix, juce::UndoManager* undoManager);

    void clicked() override;

private:
    juce::SharedResourcePointer<KwGuiPalette> palette;
    juce::ValueTree unit;
    juce::Identifier openKey { "w0" };
    juce::UndoManager* undo = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UnitEditorCloseButton)
};
