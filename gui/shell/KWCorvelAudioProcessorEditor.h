#pragma once

#include "gui/look/KwCLAF_Base.h"
#include "gui/look/KwGuiPalette.h"
#include "gui/look/ModSourceNameTable.h"
#include "gui/shell/KwBgComp.h"
#include "gui/shell/KwDesktopServices.h"
#include "gui/shell/KwMainMenuHandler.h"
#include "gui/controls/KwMessageWindow.h"
#include "gui/shell/Plugin_MainPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class KWCorvelAudioProcessor;
class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;
class ScopeSampleFifo;
struct StateBinder;

/** The plug-in's window. It holds one main panel laid out at 955 x 576 and scales it by a
    transform, so the interface keeps its aspect ratio at any window size; it keeps the window
    scale in the settings, runs the main menu and the whole-plug-in presets, shows notices,
    accepts dropped preset files, and follows undo, redo and state loads. The processor reaches
    it only through command message 1000 and the four shared Values. */
class KWCorvelAudioProcessorEditor : public KwMainMenuHandler,
                                     public juce::AudioProcessorEditor,
                                     public juce::FileDragAndDropTarget,
                                     public juce::DragAndDropContainer,
                                     public juce::MultiTimer
{
public:
    KWCorvelAudioProcessorEditor (KWCorvelAudioProcessor& processor, FilterEngineData* filterData,
                                  ModDataHandler* modData, FxDataHandler* unused, GateCtrlSeqData* gateData,
                                  ScopeSampleFifo* scopeFifo, juce::Value modPolarityChanged,
                                  juce::Value sharedValue1, juce::Value modRackLayoutChanged,
                                  juce::Value sharedValue2, juce::Value canUndo, juce::Value canRedo,
                                  StateBinder* binder, juce::ValueTree mainTree);
    ~KWCorvelAudioProcessorEditor() override;

    void resized() override;
    void timerCallback (int timerId) override;
    void handleCommandMessage (int commandId) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** Redo when true, else undo; either way the rack is refreshed 20 ms later. */
    void undoRedo (bool redo);

    /** The main-menu dispatcher: save actions, reset, preset folder, window sizes, web links,
        about; any other id of 0 or more loads that browser item. */
    void menuItemChosen (int id) override;

    /** Shows the main menu or the preset browser under a button of the preset bar. */
    void showMainMenuFor (juce::Component& button);
    void showPresetBrowserFor (juce::Component& button);

    // Whole-plug-in presets.

    /** Reads a preset file and hands its state element to the processor; then the file becomes
        the current preset. Returns false, with nothing changed, when the file is missing, too
        large, not XML or not a state element. */
    bool loadPresetFile (const juce::File& file);

    /** Loads the browser item of an id (1 .. number of browsable presets). */
    void loadPresetByMenuId (int id);

    /** Loads the next (true) or previous preset of the browser, wrapping at both ends. */
    void stepPreset (bool forward);

    /** The save menu's answer: 0 saves over the current preset, 1 saves as a new one. */
    void presetSaveChoice (int choice);

    /** Saves over the current preset file, or asks for a new file when saveAs is set or there
        is no current preset. */
    void savePreset (bool saveAs);

    /** The save dialog's answer: the preset is written into the chosen folder under the chosen
        name (made legal) with the preset extension; an empty File (cancelled) writes nothing. */
    void presetFileChosen (const juce::File& chosen);

    /** Asks for the preset folder; a cancelled dialog keeps the folder as it was. */
    void choosePresetFolder();

    /** Shows the preset folder in the system's file browser, or says that it is missing. */
    void openPresetFolder();

    /** Replaces how the editor reaches dialogs, write permissions and the system's browsers. */
    void setDesktopServices (std::unique_ptr<KwDesktopServices> services);
    KwDesktopServices& getDesktopServices() const noexcept { return *desktop; }

    /** Keeps the window's position and sets the base size. */
    void resetWindowSize();

    // Notices: each replaces the current message window and covers the whole editor.
    void showMessageWindow (std::unique_ptr<KwMessageWindow> window);
    void showFolderPermissionDenied();
    void showPresetFolderNotFound();
    /** "Preset could not be loaded" with the reason; by default that of a plug-in preset. */
    void showPresetNotLoaded (const juce::String& detail = "The file is not a readable KW-Corvel free preset.");
    void showPresetNotSaved();
    void closePopupWindow();

    /** A modulator drag handle under the mouse publishes its output's position in the source
        names through shared value 2; leaving, or a name not in the table, publishes -1. */
    void setHoveredModSource (const juce::String& sourceName, bool entered);

    /** The same for the control-sequencer lanes, through shared value 4. */
    void setHoveredLane (const juce::String& laneName, bool entered);

    /** Whether modulation channel 0..55 carries a bipolar signal, read from the unit records:
        LFO, random, step-sequencer and shaper units and macro controls as the user set them,
        XY, 2-D LFO and math outputs always, envelope followers and gate sequencers never. */
    bool isSourceBipolar (int channel) const;

    /** The modulation slots' source menu: "Clear", then every output of the units in the rack,
        as the processor's copy of the rack's unit list has them. */
    juce::PopupMenu createModSourceMenu() const;

    /** The black component behind the main panel: the rack menus' parent and size reference. */
    KwBgComp& getBackground() noexcept { return background; }

    /** While an editor is open, makes a look of ours the process-wide default; the default that
        was there before the first editor returns when the last one closes, whichever of our
        looks was made the default last. Without an open editor nothing changes. */
    static void useAsDefaultLook (juce::LookAndFeel& look);

    /** Every press of a mouse button inside the editor begins an undo transaction, so each
        gesture on a control is one undo step. */
    void mouseDown (const juce::MouseEvent& event) override;

    KwMessageWindow* getMessageWindow() const noexcept { return messageWindow.get(); }
    Plugin_MainPanel* getMainPanel() const noexcept { return mainPanel.get(); }
    ScopeSampleFifo* getScopeFifo() const noexcept { return scopeFifo; }
    KWCorvelAudioProcessor& getProcessor() const noexcept { return *processor; }

    /** Preset files larger than this are not read. */
    static constexpr juce::int64 maxPresetFileBytes = 4 * 1024 * 1024;

    // Shared with the processor, in its order: modulation data changed (toggle), highlighted
    // source (0..55 or -1), rack unit list changed (toggle), control-sequencer lane targets.
    juce::Value sharedValue1, sharedValue2, sharedValue3, sharedValue4;

    /** "tsq1" .. "tsq16", the drag descriptions of the control-sequencer lanes. */
    juce::StringArray laneDragNames;

protected:
    /** After a state load: the modulation rack rebuilds from the state and re-applies its power. */
    virtual void rebuildModRack();

    /** After undo or redo: the modulation rack resynchronises and its units refresh from the state. */
    virtual void refreshModRack();

private:
    static constexpr int refreshTimerId = 2;

    juce::SharedResourcePointer<KwCLAF_Base> sharedLook;
    juce::SharedResourcePointer<KwGuiPalette> palette;
    juce::SharedResourcePointer<ModSourceNameTable> sourceNames;
    KwBgComp background { juce::Colour (0xff000000) };
    std::unique_ptr<Plugin_MainPanel> mainPanel;
    std::unique_ptr<KwMessageWindow> messageWindow;

    const int baseWidth = 955;
    const int baseHeight = 576;
    const float aspectRatio = 1.6579862f;

    KWCorvelAudioProcessor* processor;
    ScopeSampleFifo* scopeFifo;
    StateBinder* binder;
    std::unique_ptr<KwDesktopServices> desktop;

    /** Writes the current state into a preset file named name; the previous file stays as it
        was unless the whole new text was written. */
    bool writePreset (const juce::File& file, const juce::String& name);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KWCorvelAudioProcessorEditor)
};
