#pragma once

#include "core/FxPrefixTable.h"
#include "gui/filter/Filter_MainPanel.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/modulation/rack/Mod_MainPanel.h"
#include "gui/shell/Corvel_MenuPanel.h"
#include "gui/shell/Corvel_TooltipPanel.h"
#include "gui/controls/DelayedCall.h"
#include "gui/shell/KwBgComp.h"
#include "gui/shell/MasterPanel.h"

#include <juce_audio_processors/juce_audio_processors.h>

class FilterEngineData;
class ModDataHandler;
class GateCtrlSeqData;
struct StateBinder;

/** The editor's one content component, always laid out at 955 x 576 and scaled by the editor.
    It places the five sections (preset bar, filter section, master panel, modulation rack and
    tooltip strip) by fixed proportions and draws the framed background behind them.

    It also hosts the large editor of a step-sequencer or shaper unit over the upper area (filter
    section and master column) while that unit's Open key ("w0") is on: one editor at a time, so
    a unit's Open going on switches any other unit's Open off. */
class Plugin_MainPanel : public KwGuiBase,
                         private juce::ValueTree::Listener
{
public:
    Plugin_MainPanel (juce::AudioProcessorValueTreeState& parameters, juce::ValueTree filterTree,
                      juce::ValueTree modTree, juce::ValueTree fxTree, juce::ValueTree seqTree,
                      juce::ValueTree mainTree, FilterEngineData* filterData, ModDataHandler* modData,
                      GateCtrlSeqData* seqData, juce::Value canUndo, juce::Value canRedo, StateBinder* binder);
    ~Plugin_MainPanel() override;

    void resized() override;

    /** Everything the main menu's "Initialize All Param Values" resets, as one undo step:
        every unit of the modulation rack removed, the master gains to the middle and the filter
        section to its starting values. */
    void resetToDefaults();

    /** After a state load: the modulation rack rebuilds itself from the state and applies its power. */
    void rebuildModRack();

    /** After undo or redo: the modulation rack follows the state, then every unit refreshes from it. */
    void refreshModRack();

    /** The open unit editor, or nullptr. */
    juce::Component* getUnitEditor() const noexcept { return unitEditor.get(); }
    /** The unit whose editor is open; -1 when none is. */
    int getUnitEditorIndex() const noexcept { return unitEditorIndex; }
    /** Whether a unit index has an editor of its own. */
    static bool hasUnitEditor (int unitIndex) noexcept;

    /** Makes the editor follow the rack: closed when its unit left the rack or its Open is off;
        with none open, the first unit in rack order whose Open is on gets its editor. After a
        load (switchOthersOff) any further unit with Open on is switched off, without undo. */
    void syncUnitEditor (bool switchOthersOff);

    static constexpr int numBackgroundPieces = 15;

    juce::Rectangle<float> getUpperArea() const noexcept { return upperArea; }
    juce::Rectangle<float> getFilterFrame() const noexcept { return filterFrame; }
    juce::Rectangle<float> getMasterFrame() const noexcept { return masterFrame; }
    juce::Rectangle<float> getModFrame() const noexcept { return modFrame; }
    float getFrameInset() const noexcept { return frameInset; }
    const juce::DrawablePath& getBackgroundPiece (int index) const { return backgroundPieces[index]; }

private:
    void updateBackgroundPieces();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeChildRemoved (juce::ValueTree& parent, juce::ValueTree& child, int index) override;
    /** The unit index of a unit tree of the modulation tree; -1 for any other tree. */
    int unitIndexOfTree (const juce::ValueTree& tree) const;
    bool isOpenOn (int unitIndex) const;
    void setOpen (int unitIndex, bool on, juce::UndoManager* undoManager);
    void openUnitEditor (int unitIndex);
    /** Takes the editor off at once; it is deleted on a later message, since its own "Close"
        click may be what closes it. */
    void closeUnitEditor();
    /** The state the editor window opens on may have a unit's Open on: its editor shows once the
        rack's first build is done. */
    void syncAfterFirstBuild();

    juce::SharedResourcePointer<FxPrefixTable> prefixTable;
    juce::AudioProcessorValueTreeState& parameters;
    juce::ValueTree filterTree;
    StateBinder* binder;

    juce::Rectangle<float> upperArea, filterFrame, masterFrame, modFrame;
    float frameInset = 0.0f;

    juce::DrawablePath backgroundPieces[numBackgroundPieces];
    juce::DrawableComposite backgroundHolder;
    KwBgComp background;

public:
    Filter_MainPanel filterSection;
    Mod_MainPanel modRack;
    MasterPanel master;
    Corvel_TooltipPanel tooltipStrip;
    Corvel_MenuPanel presetBar;

private:
    juce::ValueTree modTree;
    ModDataHandler* modEngineData;

    DelayedCall editorDisposal, firstEditorSync;
    std::unique_ptr<juce::Component> closedUnitEditor;
    std::unique_ptr<juce::Component> unitEditor;
    int unitEditorIndex = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Plugin_MainPanel)
};
