#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One bounded walk through a preset folder: it steps over links that lead back into a
    folder the walk is inside, and counts the folder entries it looks at, so a folder
    pointed at a huge tree cannot stall the editor. */
class PresetFolderScan
{
public:
    /** Folder depth below the preset folder, preset files listed, folder entries looked at. */
    struct Limits
    {
        int maxDepth = 8;
        int maxPresetFiles = 10000;
        int maxEntries = 100000;
    };

    explicit PresetFolderScan (const Limits& scanLimits);

    /** Steps into a folder; false when a link has led back to a folder the walk is inside. */
    bool enter (const juce::File& folder);
    void leave();

    struct Listing
    {
        juce::Array<juce::File> folders, presets;
    };

    /** The visible subfolders and the visible files matching the wildcard directly in a folder,
        each sorted by full path ignoring case. */
    Listing list (const juce::File& folder, const juce::String& wildcard, bool ignoreCase);

    /** What a menu walk fills: files receives the full path of each listed preset in menu order
        (at most maxPresetFiles), and the item of files[i] gets the id firstId + i; the first item
        whose path is tickPath is ticked. */
    struct MenuItems
    {
        juce::StringArray& files;
        int firstId = 1;
        juce::String tickPath;
        bool ticked = false;
    };

    /** The presets below a folder the walk is inside, at depth below the preset folder, as a
        menu: a submenu per subfolder (built the same way while depth stays below the limit),
        then, when withOwnPresets, the folder's own presets under their names without extension. */
    juce::PopupMenu menuOf (const juce::File& folder, int depth, const juce::String& wildcard, bool ignoreCase,
                            MenuItems& items, bool withOwnPresets = true);

    /** The 1-based position of the preset after (forward) or before current in files, wrapping
        at both ends; a current path that is empty or not listed steps to the first or the last.
        0 when files is empty. */
    static int neighbourPosition (const juce::StringArray& files, const juce::String& current, bool forward);

    /** Order by full path ignoring case, exact order between paths that differ only in case. */
    static bool comesBefore (const juce::File& a, const juce::File& b);

    const Limits& limits;

private:
    int entriesLeft;
    juce::StringArray ancestry;
};
