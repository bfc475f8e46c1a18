#pragma once

#include "gui/look/KwCLAF_Base.h"
#include "gui/look/KwGuiPalette.h"
#include "gui/look/ModSourceNameTable.h"
#include "gui/shell/EditorSizeConstrainer.h"
#include "gui/shell/KwBgComp.h"
#include "gui/controls/KwDesktopServices.h"
#include "gui/controls/KwEditorContext.h"
#include "gui/shell/KwMainMenuHandler.h"
#include "gui/controls/KwMessageWindow.h"
#include "gui/controls/StateBinder.h"
#include "gui/shell/KwPresetBarHost.h"
#include "gui/shell/Plugin_MainPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

class KWCorvelAudioProcessor;
class FilterEngineData;
class ModDataHandler;
class FxDataHandler;
class GateCtrlSeqData;
class ScopeSampleFifo;

/** The plug-in's window. It holds one main panel laid out at 955 x 576 and scales it by a
    transform, so the interface keeps its aspect ratio at any window size; it keeps the window
    scale in the settings, runs the main menu and the whole-plug-in presets, shows notices,
    accepts dropped preset files, and follows undo, redo and state loads. The processor reaches
    it only through command message 1000 and the four shared Values. Its panels and controls
    reach it, and the processor, through KwEditorContext; the preset bar through KwPresetBarHost. */
class KWCorvelAudioProcessorEditor : public KwMainMenuHandler,
                                     public KwEditorContext,
                                     public KwPresetBarHost,
                                     public juce::AudioProcessorEditor,
                                     public juce::FileDragAndDropTarget,
                                     public juce::DragAndDropContainer,
                                     public juce::MultiTimer
{
public:
    KWCorvelAudioProcessorEditor (KWCorvelAudioProcessor& processor, FilterEngineData* filterData,
                                  ModDataHandler* modData, FxDataHandler* unused, GateCtrlSeqData* gateData,
                                  ScopeSampleFifo* scopeFifo, juce::Value modDataChangedValue,
                                  juce::Value highlightedSourceValue, juce::Value rackUnitListChangedValue,
                                  juce::Value highlightedLaneValue, juce::Value canUndo, juce::Value canRedo,
                                  juce::ValueTree mainTree);
    ~KWCorvelAudioProcessorEditor() override;

    void resized() override;
    /** A host's content scale: the editor keeps the user's size where the display allows it at
        that scale, and the largest size that fits where it does not. */
    void setScaleFactor (float newScale) override;
    void parentHierarchyChanged() override;
    void timerCallback (int timerId) override;
    void handleCommandMessage (int commandId) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** Redo when true, else undo; either way the rack is refreshed 20 ms later. */
    void undoRedo (bool redo) override;

    /** The main-menu dispatcher: save actions, reset, preset folder, window sizes, web links,
        about; any other id of 0 or more loads that browser item. */
    void menuItemChosen (int id) override;

    /** Shows the main menu or the preset browser under a button of the preset bar. */
    void showMainMenuFor (juce::Component& button) override;
    void showPresetBrowserFor (juce::Component& button) override;

    // Whole-plug-in presets.

    /** Reads a preset file and hands its state element to the processor; then the file becomes
        the current preset. Returns false, with nothing changed, when the file is missing, too
        large, not XML or not a state element. */
    bool loadPresetFile (const juce::File& file);

    /** Loads the browser item of an id (1 .. number of browsable presets). */
    void loadPresetByMenuId (int id);

    /** Loads the next (true) or previous preset of the browser, wrapping at both ends. */
    void stepPreset (bool forward) override;

    /** The save menu's answer: 0 saves over the current preset, 1 saves as a new one. */
    void presetSaveChoice (int choice) override;

    /** Saves over the current preset file, or asks for a new file when saveAs is set or there
        is no current preset. */
    void savePreset (bool saveAs) override;

    /** The save dialog's answer: the preset is written into the chosen folder under the chosen
        name (made legal) with the preset extension; an empty File (cancelled) writes nothing. */
    void presetFileChosen (const juce::File& chosen);

    /** Asks for the preset folder; a cancelled dialog keeps the folder as it was. */
    void choosePresetFolder();

    /** Shows the preset folder in the system's file browser, or says that it is missing. */
    void openPresetFolder();

    /** Replaces how the editor reaches dialogs, write permissions and the system's browsers. */
    void setDesktopServices (std::unique_ptr<KwDesktopServices> services);
    KwDesktopServices& getDesktopServices() const noexcept override { return *desktop; }

    /** Keeps the window's position and sets the base size, the user's choice. */
    void resetWindowSize();

    /** The size an editor opens at: the stored scale (minScale at the least) times the base
        size; where that does not fit userArea (the user area of the display it opens on; none,
        no limit), the largest size of the base aspect that does; either way within the resize
        limits, so the minimum holds on a smaller display. */
    static juce::Rectangle<int> openingSize (float storedScale, std::optional<juce::Rectangle<int>> userArea);

    /** How far from the size the editor asked for a host may answer and still be rounding it
        to its own pixels rather than resizing: on each side, in the editor's pixels. */
    static constexpr int hostRoundingPixels = 2;

    // Notices: each replaces the current message window and covers the whole editor.
    void showMessageWindow (std::unique_ptr<KwMessageWindow> window);
    void showFolderPermissionDenied() override;
    void showPresetFolderNotFound();
    /** "Preset could not be loaded" with the reason; by default that of a plug-in preset. */
    void showPresetNotLoaded (const juce::String& detail = "The file is not a readable KW-Corvel free preset.") override;
    void showPresetNotSaved() override;
    void closePopupWindow() override;

    /** A modulator drag handle under the mouse publishes its output's position in the source
        names through highlightedSource; leaving, or a name not in the table, publishes -1. */
    void setHoveredModSource (const juce::String& sourceName, bool entered) override;

    /** The same for the control-sequencer lanes, through highlightedLane. */
    void setHoveredLane (const juce::String& laneName, bool entered) override;

    /** Whether modulation channel 0..55 carries a bipolar signal, read from the unit records:
        LFO, random, step-sequencer and shaper units and macro controls as the user set them,
        XY, 2-D LFO and math outputs always, envelope followers and gate sequencers never. */
    bool isSourceBipolar (int channel) const override;

    bool hasUnitForSource (int channel) const override;

    /** The modulation slots' source menu: "Clear", then every output of the units in the rack,
        as the processor's copy of the rack's unit list has them. */
    juce::PopupMenu createModSourceMenu() const override;

    juce::Component& getWindowComponent() noexcept override { return *this; }

    /** The black component behind the main panel: the rack menus' parent and size reference. */
    juce::Component& getBackground() noexcept override { return background; }

    juce::DragAndDropContainer& getDragAndDropContainer() noexcept override { return *this; }

    juce::Value& getModDataChangedValue() noexcept override { return modDataChanged; }
    juce::Value& getHighlightedSourceValue() noexcept override { return highlightedSource; }
    juce::Value& getRackUnitListChangedValue() noexcept override { return rackUnitListChanged; }
    juce::Value& getHighlightedLaneValue() noexcept override { return highlightedLane; }

    juce::AudioProcessorValueTreeState& getHostParameters() noexcept override;
    void copyTrigPattern (int sourcePattern, int destinationPattern) override;
    void writeFilterPresetTree (juce::ValueTree preset) override;
    void loadFilterPreset (juce::ValueTree preset) override;
    juce::String getUnitPresetFolder() const override;
    void setUnitPresetFolder (const juce::String& folder) override;

    /** Every press of a mouse button inside the editor begins an undo transaction, so each
        gesture on a control is one undo step. */
    void mouseDown (const juce::MouseEvent& event) override;

    KwMessageWindow* getMessageWindow() const noexcept { return messageWindow.get(); }
    Plugin_MainPanel* getMainPanel() const noexcept { return mainPanel.get(); }
    ScopeSampleFifo* getScopeFifo() const noexcept override { return scopeFifo; }

    /** Preset files larger than this are not read. */
    static constexpr juce::int64 maxPresetFileBytes = 4 * 1024 * 1024;

    // Shared with the processor: modulation data changed (toggle), highlighted source (0..55 or
    // -1), rack unit list changed (toggle), highlighted control-sequencer lane (0-based or -1).
    juce::Value modDataChanged, highlightedSource, rackUnitListChanged, highlightedLane;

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
    /** Every control of the editor binds through this one, to the processor's undo manager. */
    StateBinder binder;
    std::unique_ptr<Plugin_MainPanel> mainPanel;
    std::unique_ptr<KwMessageWindow> messageWindow;

    static constexpr int baseWidth = 955;
    static constexpr int baseHeight = 576;
    static constexpr float aspectRatio = 1.6579862f;
    static constexpr int minWidth = static_cast<int> (static_cast<float> (baseWidth) * 0.55f);
    static constexpr int minHeight = static_cast<int> (static_cast<float> (baseHeight) * 0.55f);
    static constexpr int maxWidth = baseWidth * 4;
    static constexpr int maxHeight = baseHeight * 4;
    static constexpr EditorSizeConstrainer::Limits sizeLimits { minWidth, minHeight, maxWidth, maxHeight,
                                                                static_cast<double> (aspectRatio) };

    /** The resize limits, the largest size following the display the editor is on. */
    EditorSizeConstrainer constrainer { *this, sizeLimits };

    /** The user's size, as stored: the editor keeps it where its display and the host's scale
        allow, and is made smaller where they do not, without storing that. The stored width,
        height and scale change only with it: by the corner, the main menu's window sizes, or a
        host's resize (its window frame, in the user's hand). */
    juce::Rectangle<int> userSize;
    /** The size the editor last took of its own or at the user's hand, and so asked its host
        for: a host's answer within hostRoundingPixels of it is the host's rounding. */
    juce::Rectangle<int> askedSize;
    bool sizingItself = false;
    bool cornerDragging = false;

    /** Takes a size of the editor's own making (fitted to the display or the host's scale),
        which is not stored. */
    void takeOwnSize (juce::Rectangle<int> size);
    /** The size the user chose through the menu: stored with its scale, then shown as large as
        the display allows. */
    void takeUsersSize (juce::Rectangle<int> size, float scale);

    KWCorvelAudioProcessor* processor;
    ScopeSampleFifo* scopeFifo;
    std::unique_ptr<KwDesktopServices> desktop;

    /** Writes the current state into a preset file named name; the previous file stays as it
        was unless the whole new text was written. */
    bool writePreset (const juce::File& file, const juce::String& name);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KWCorvelAudioProcessorEditor)
};
