#pragma once

#include "core/FxPrefixTable.h"
#include "gui/look/menus/KwCLAF_PopupMenu.h"
#include "gui/look/buttons/KwCLAF_SvgButton.h"
#include "gui/look/labels/KwCLAF_VerticalLabel.h"
#include "gui/controls/KwGuiBase.h"
#include "gui/controls/CtrlSeqTarget.h"
#include "gui/controls/DdItem.h"
#include "gui/controls/DelayedCall.h"
#include "gui/controls/PresetFolderScan.h"

class KwEditorContext;
struct StateBinder;

/** Base of every unit panel in a rack: the vertical title strip with Power, Minimize, the
    title and the drag handle; the unit and body colours; the width factor; dragging the unit
    by its strip to another place; the drop highlight; and the right-click unit menu with the
    unit's own presets. The modulation and effect bases add identity, prefix and state. */
class KwRackUnitPanelBase : public KwGuiBase,
                            public juce::DragAndDropContainer,
                            public juce::DragAndDropTarget
{
public:
    /** unitId: the modulation unit index or the effect type. */
    explicit KwRackUnitPanelBase (int unitId);
    ~KwRackUnitPanelBase() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;

    // Unit menu ids; preset files follow from firstPresetMenuId.
    enum MenuId
    {
        saveMenuId = 1000,
        saveAsMenuId = 1001,
        openFolderMenuId = 1002,
        setFolderMenuId = 1003,
        initialiseMenuId = 1004,
        deleteMenuId = 1005,
        firstPresetMenuId = 1009
    };

    // Operations the unit panels override.
    void overwriteChoiceMade (int choice) override;
    virtual void resetToDefaults() {}
    void copyMatchingProperties (juce::ValueTree source, juce::ValueTree target);
    virtual float getWidthFactor() const { return widthFactor; }
    /** A "<id>_panel" drag of another unit whose id is accepted. */
    virtual bool isInterestedInUnitDrag (const SourceDetails& details);
    virtual void unitDropped (const SourceDetails&) {}
    /** The unit id as decimal text: a dragged unit's description is this followed by "_panel". */
    virtual juce::String getUnitIdText() { return juce::String (unitId); }
    virtual void ctrlSeqAssignmentChanged() {}
    virtual void showUnitMenu (juce::Component* target, const juce::MouseEvent& e);
    virtual juce::PopupMenu createUnitMenu() { return fillUnitMenu(); }
    /** Root "Preset", one attribute per key suffix of the unit tree, then "presetname"; an
        element without a tag name when the panel has no unit tree. */
    virtual juce::XmlElement createUnitPreset (const juce::String& presetName);
    /** Loads listed file i; false, with a notice and nothing changed, when it is not a readable
        preset of this unit. */
    virtual bool loadUnitPresetByIndex (int index);
    /** Whether a preset file's root element is one this unit reads: "Preset". */
    virtual bool isUnitPresetRoot (const juce::XmlElement& root) const { return root.hasTagName ("Preset"); }
    /** Writes every preset value whose key the unit tree has, except the common keys, without undo.
        A number its rack reads that a decimal-comma locale wrote with a comma gets its point back. */
    virtual void applyUnitPreset (juce::ValueTree preset);
    /** Whether the unit's rack reads this key of the unit tree as a number; none unless the
        rack's base says so. */
    virtual bool isNumberKey (const juce::String&) const { return false; }
    /** The one unit preset folder of every kind, the setting "presetLocation_mod". */
    virtual juce::String getUnitPresetFolder();
    virtual void openUnitPresetFolder();
    /** Asks for the folder; a cancelled choice keeps it. */
    virtual void chooseUnitPresetFolder();
    virtual void updatePowerState() {}
    /** The delayed power update that attaching posts. */
    void deferredUpdatePowerState() { applyPowerState(); }
    virtual void removeFromRack() {}

    // DragAndDropTarget: other units dragged over this one.
    bool isInterestedInDragSource (const SourceDetails& details) override;
    void itemDragEnter (const SourceDetails& details) override;
    void itemDragExit (const SourceDetails& details) override;
    void itemDropped (const SourceDetails& details) override;
    bool shouldDrawDragImageWhenOver() override { return true; }

    /** The common part of every unit panel's resized: strip, body, strip controls. */
    void layoutTitleBar();
    void setupTitleLabel (juce::Label& label, const juce::String& text, juce::Colour background,
                          juce::Colour textColour, float fontSize);
    void setupPowerButton (juce::TextButton& button, const juce::String& text, juce::Colour on, juce::Colour off,
                           juce::Colour textOn, juce::Colour textOff);
    void setupMinimiseButton (juce::TextButton& button, const juce::String& text, juce::Colour on,
                              juce::Colour off, juce::Colour textOn, juce::Colour textOff);
    void updateTitleColour();
    void updateDropHighlight();
    void startUnitDrag (const juce::MouseEvent& e);

    /** Whether a drag event may start a unit drag: the press lasted more than 40 ms, the
        pointer is in the title strip above its bottom square, and no drag runs in the
        enclosing container. */
    bool canStartUnitDrag (const juce::MouseEvent& e) const;

    // Unit menu and unit presets.
    juce::PopupMenu fillUnitMenu();
    void fillUnitPresetMenu (juce::PopupMenu& menu);
    void handleUnitMenuResult (int id);
    /** saveMenuId writes over the current file, saveAsMenuId asks for a new one. */
    void saveUnitPreset (int mode);
    void askOverwriteUnitPreset (juce::Component* anchor);
    /** The question "Overwrite existing file?" in a call-out box at the anchor, sized from the
        editor; its answer goes to the owner's overwriteChoiceMade. */
    static void askOverwritePreset (KwGuiBase* owner, juce::Component* anchor, KwEditorContext* context);
    void unitPresetFileChosen (const juce::File& chosen);

    /** Binds the lane slot to the unit's key prefix + "0" (default 0, no lane). */
    void attachCtrlSeqTarget (StateBinder* binder);

    /** A preset's display name: the file name without its last extension, or the whole name
        when it is nothing but an extension (".mlfo"). */
    static juce::String presetNameOf (const juce::File& file);

    /** Unit preset files larger than this are not read. */
    static constexpr juce::int64 maxUnitPresetBytes = 1024 * 1024;

    /** A preset file's root element when the file exists, its name ends with the extension in
        any letter case, it is no larger than maxUnitPresetBytes and parses as sane XML; else null. */
    static std::unique_ptr<juce::XmlElement> readUnitPresetFile (const juce::File& file, const juce::String& extension);

    /** The file a save dialog's choice names: the chosen folder, the name made legal, the
        extension appended unless the name ends with it in any letter case (kept as typed).
        An empty File when no legal name is left. */
    static juce::File unitPresetFileFor (const juce::File& chosen, const juce::String& extension);

    /** Asks for a new preset file in folder through the editor's save dialog; onChosen gets the
        choice (an empty File when cancelled) only while owner still exists. */
    static void choosePresetFileToSave (juce::Component& owner, KwEditorContext& context,
                                        const juce::File& folder, const juce::String& extension,
                                        std::function<void (const juce::File&)> onChosen);

    /** What a save dialog's choice does: nothing when cancelled, the folder-permission message
        when its folder may not be written, else write the file unitPresetFileFor names, saying
        so when that fails. The written file, or an empty File. */
    static juce::File savePresetAs (KwEditorContext* context, const juce::File& chosen,
                                    const juce::String& extension,
                                    const std::function<bool (const juce::File&)>& write);

    /** Writes a preset element with the XML declaration and CR LF line ends in one step, so a
        failed write leaves the previous file whole. */
    static bool writeUnitPresetElement (const juce::File& file, const juce::XmlElement& element);

    juce::SharedResourcePointer<KwCLAF_SvgButton> svgButtonLook;
    juce::SharedResourcePointer<KwCLAF_VerticalLabel> verticalLabelLook;
    juce::SharedResourcePointer<KwCLAF_PopupMenu> popupMenuLook;
    juce::Rectangle<int> bodyArea;
    juce::Rectangle<float> titleStrip;
    juce::Colour unitColour, bodyColour;
    juce::DrawablePath stripShape, dropHighlight, bodyShape, stripSeparator, stripAccent;
    juce::DrawableComposite pathGroup;
    juce::TextButton powerButton, minimiseButton;
    juce::Label titleLabel;
    CtrlSeqTarget ctrlSeqTarget;
    DdItem dragHandle;
    float stripWidthFactor = 0.1285f;
    float widthFactor = 0.1f;
    bool isDragOver = false;
    bool isPermanent = false;
    bool presetsEnabled = true;
    juce::StringArray unitPresetFiles;
    juce::String unitPresetFolder;
    juce::String unitPresetExtension;
    juce::String currentUnitPresetFile;
    /** Key suffixes a unit preset never writes back; unit panels append their slot keys. */
    juce::StringArray commonKeys;
    juce::UndoManager* undoManager = nullptr;
    /** Bounds of the Preset submenu's folder walk. */
    PresetFolderScan::Limits presetScanLimits;

    // The unit's identity, set by the modulation and effect bases and the unit panels.
    juce::SharedResourcePointer<FxPrefixTable> prefixTable;
    const int unitId;
    /** Every key of the unit is keyPrefix + a suffix; it also names the unit tree. */
    juce::String keyPrefix;
    /** The ids of the units that may be dropped on this one. */
    juce::Array<int> acceptedUnitIds;
    /** The unit's child of the rack tree; invalid until the unit panel attaches. */
    juce::ValueTree unitTree;

protected:
    KwEditorContext* findContext() const;

    /** The steps every unit base takes after this constructor: Power and Minimize set up in
        the palette's colours, Power clicks updating the power state, Minimize clicks calling
        minimiseClicked, and the preset-protected keys "a0", "b0", "z0", "z1". */
    void setupUnitButtons();
    virtual void minimiseClicked() {}

    /** The rack tree's child named like newTree, or newTree added to the rack tree through
        the undo manager when there is none. */
    juce::ValueTree adoptOrAddUnitTree (juce::ValueTree rackTree, juce::ValueTree newTree);

    /** Binds Power to the unit's key prefix + "a0" (default on); from then on the panel follows
        the key however it changes (a click, undo or redo, a loaded state), not only on a click. */
    void bindPowerKey (const StateBinder& binder);

    /** Runs updatePowerState 100 ms ahead (once, however often it is posted meanwhile);
        dropped when the panel is gone by then. */
    void postDeferredUpdatePowerState();

    /** The unit number at the start of a "<id>_panel" drag description, or -1 when the
        description is no unit drag. Text without leading digits reads as 0. */
    static int unitIdOfDragDescription (const SourceDetails& details);

private:
    bool writeUnitPresetFile (const juce::File& file, const juce::String& presetName);
    void showUnitPresetNotLoaded();
    void showUnitPresetNotSaved();

    /** updatePowerState for the button's current state, which it remembers as applied. */
    void applyPowerState();
    /** A toggle change of Power not applied yet; hover and press changes are none. */
    void powerButtonStateChanged();

    DelayedCall powerUpdate;
    bool appliedPower = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwRackUnitPanelBase)
};
