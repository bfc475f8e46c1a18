#pragma once

#include "gui/look/menus/KwCLAF_PopupMenu.h"
#include "gui/look/buttons/KwCLAF_PresetButton.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/PresetFolderScan.h"

#include <functional>

class KwEditorContext;

/** The preset strip of the advanced step and shaper editors: browses the editor presets in the
    unit preset folder (a menu with a submenu per subfolder, and stepping with wrap-around),
    loads the chosen file into its editor, saves the editor's content over the current file or
    under a new name, and passes the random and initialise actions on. The editor it serves
    says what its presets are through the three functions below; the files are read, named and
    written as the rack's unit presets are.

    Rows: "Save"; "<", the current preset's name (opens the menu), ">"; "Rnd" and "Init". */
class ShaperEditCtrlPanel : public KwGuiBase,
                            public juce::Value::Listener,
                            public juce::MultiTimer
{
public:
    /** presetExtension: with its dot (".mshpr", ".mstpsq"), also that of the unit's presets. */
    ShaperEditCtrlPanel (const juce::String& presetExtension, int unitIndex);
    ~ShaperEditCtrlPanel() override;

    /** Applies a preset file's root element to the editor; false, with nothing changed, when it
        is not a preset the editor reads. Without it nothing loads. */
    std::function<bool (const juce::XmlElement& root)> applyPreset;

    /** The editor's content as a preset element carrying "presetname" = name; null (or an
        element without a tag name) when there is nothing to save. */
    std::function<std::unique_ptr<juce::XmlElement> (const juce::String& name)> createPreset;

    /** 0 random, 1 initialise. */
    std::function<void (int action)> curveAction;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void valueChanged (juce::Value&) override {}
    void timerCallback (int) override {}

    /** Command 1000 writes over the current preset (or saves as when there is none); any other
        command asks for a new file. */
    void handleCommandMessage (int commandId) override;
    /** The overwrite question's answer: 0 posts command 1000, 1 saves as a new file. */
    void overwriteChoiceMade (int choice) override;

    /** Re-reads the unit preset folder from the enclosing editor window; empty without one. */
    void refreshPresetFolder();

    /** Adds the presets below folder to menu: a submenu per subfolder first, then the folder's
        own presets; item id n stands for presetFiles[n - 1]. The first item whose path is
        currentPath is ticked. Starts the list afresh. */
    void fillPresetMenu (juce::PopupMenu& menu, const juce::String& folder, const juce::String& currentPath);

    /** 1-based position of the preset after (or before) currentPath, wrapping at both ends; with
        no current path the first (or the last); 0 when the folder holds none. */
    int findNeighbourPreset (bool forward, const juce::String& currentPath);

    /** Loads the neighbour of the current preset; after a refused file the next step goes on
        from that file. */
    void stepPreset (bool forward);

    /** Loads presetFiles[index]; false with nothing changed (the current preset included) when
        the file is gone or a folder, and with a notice too when it is not a readable preset of
        this editor. */
    bool loadPresetByIndex (int index);

    /** 0 random, 1 initialise; other values do nothing. */
    void requestCurveAction (int action);

    /** The Save button: asks whether to overwrite when there is a current preset, else saves as. */
    void saveClicked();
    /** Opens the preset menu under its button. */
    void showPresetMenu();

    /** Writes over the current preset file, keeping the old file when that fails. */
    void overwriteCurrentPreset();
    /** Asks for a new file in the preset folder. */
    void saveAsNewPreset();
    /** The save dialog's answer: an empty File (cancelled) writes nothing. */
    void presetFileChosen (const juce::File& chosen);

    const juce::String& getCurrentPresetPath() const noexcept { return currentPresetPath; }
    void setCurrentPresetPath (const juce::String& path);

    static constexpr int overwriteCommand = 1000;
    static constexpr int saveAsCommand = 1001;

    const juce::String extension;
    const int unitIndex;
    juce::String presetFolder;
    juce::StringArray presetFiles;
    /** Bounds of the folder walk. */
    PresetFolderScan::Limits scanLimits;

    juce::TextButton saveButton, previousButton, presetButton, nextButton, randomButton, initButton;

private:
    KwEditorContext* findContext() const;
    bool writePreset (const juce::File& file);
    void updatePresetButton();

    juce::SharedResourcePointer<KwCLAF_PresetButton> buttonLook;
    juce::SharedResourcePointer<KwCLAF_PopupMenu> menuLook;
    juce::String currentPresetPath;
    /** The file the last step refused to load; the next step starts from it. */
    juce::String refusedStepPath;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ShaperEditCtrlPanel)
};
