#pragma once

#include "gui/look/KwCLAF_Base.h"
#include "gui/controls/PresetFolderScan.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Everything menu-shaped at window level: the main menu, the preset browser built from the
    preset folder, the flat list of browsable preset files that gives browser items their ids
    and that next and previous walk, and the web links. Every menu result reaches the editor
    through menuItemChosen. */
class KwMainMenuHandler
{
public:
    KwMainMenuHandler();
    virtual ~KwMainMenuHandler();

    /** Main-menu ids; browser items use 1 .. the number of preset files. */
    enum MenuId
    {
        saveMenuId = 100000001,
        saveAsMenuId = 100000002,
        initialiseMenuId = 100000003,
        choosePresetFolderMenuId = 100000006,
        openPresetFolderMenuId = 100000007,
        visitMakerMenuId = 100000008,
        manualMenuId = 100000009,
        bugReportMenuId = 100000010,
        aboutMenuId = 100000013,
        resetWindowSizeMenuId = 100000014,
        firstResizeMenuId = 100000019, // "50%", then one id per 10 % up to "200%"
        lastResizeMenuId = 100000034
    };

    /** Runs a menu result, a save action of the preset bar or a next/previous step. */
    virtual void menuItemChosen (int id) = 0;

    juce::PopupMenu createMainMenu() const;

    /** Shows the main menu under the pressed button, inside the editor; the result arrives later. */
    void showMainMenu (juce::Rectangle<int> editorBounds, juce::Component* button, juce::Component* editor);

    /** Shows the preset browser; nothing when the button or the editor is missing or the
        folder text is empty. */
    void showPresetMenu (juce::Rectangle<int> editorBounds, juce::Component* button, const juce::String& folder,
                         const juce::String& currentPresetPath, juce::Component* editor);

    /** Builds the browser of a preset folder and refills presetFiles: every subfolder becomes
        a submenu (its own subfolders first, then its preset files), ids numbering the files in
        menu order. Files lying directly in the folder are not listed. The current preset is
        ticked when its path matches exactly. */
    juce::PopupMenu buildPresetMenu (const juce::String& folder, const juce::String& currentPresetPath);

    /** The file of a browser id, or an empty File. */
    juce::File findPresetFile (int id, const juce::String& currentPresetPath, const juce::String& folder);

    /** The browser id one step forward or back from the current preset after a fresh build,
        wrapping at both ends; 0 when the folder holds no browsable preset. */
    int nextPresetId (bool forward, const juce::String& currentPresetPath, const juce::String& folder);

    /** A folder path from the settings as a File; empty unless the text is an absolute path. */
    static juce::File folderFromSetting (const juce::String& path);

    /** Full paths of the browsable preset files; the browser id of presetFiles[i] is i + 1. */
    juce::StringArray presetFiles;

    /** The maker's home page, the manual page and the contact page (never shown). */
    juce::HyperlinkButton webLinks[3];

    const juce::String presetWildcard { "*.kwcorvfree" };
    const juce::String presetExtension { ".kwcorvfree" };
    const juce::String saveExtension { ".kwcorvfree" };

    /** Bounds on a browser scan, so a preset folder pointed at a huge tree or holding link
        loops cannot stall the editor. */
    using ScanLimits = PresetFolderScan::Limits;

    ScanLimits scanLimits;

private:
    juce::PopupMenu buildBrowser (const juce::String& folder, const juce::String& currentPresetPath,
                                  bool withRootFiles);
    void showAsync (juce::PopupMenu menu, juce::Rectangle<int> editorBounds, float widthFactor, int maxColumns,
                    juce::Component& button, juce::Component& editor);

    juce::SharedResourcePointer<KwCLAF_Base> menuLook;

    JUCE_DECLARE_NON_COPYABLE (KwMainMenuHandler)
};
