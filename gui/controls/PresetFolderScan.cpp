/*
 * Turns a folder tree into sorted listings and a nested popup menu, within limits on depth, files
 * and entries. menuOf lists a folder, recurses into each subfolder between enter and leave, then
 * appends the folder's own presets. The entry budget and the ancestry belong to the object, so all
 * its list calls draw on one budget.
 */
#include "gui/controls/PresetFolderScan.h"

#include "base/KwPlatform.h"

bool PresetFolderScan::comesBefore (const juce::File& a, const juce::File& b)
{
    const int order = a.getFullPathName().compareIgnoreCase (b.getFullPathName());
    // std::sort is not stable, so names differing only in case need this second comparison to get
    // a fixed order.
    return order != 0 ? order < 0 : a.getFullPathName() < b.getFullPathName();
}

int PresetFolderScan::neighbourPosition (const juce::StringArray& files, const juce::String& current, bool forward)
{
    const int count = files.size();

    if (count == 0)
        return 0;

    if (current.isEmpty())
        return forward ? 1 : count;

    // An unlisted path takes the index count, which steps forward to 1 and back to count. With
    // five files, index 1 gives 3 forward and 1 back, index 4 wraps forward to 1, and index 0
    // wraps back to 5.
    int index = files.indexOf (current);
    if (index < 0)
        index = count;

    if (forward)
        return index + 1 <= count - 1 ? index + 2 : 1;

    return index >= 1 ? index : count;
}

// The limits are kept by reference, so the caller's object must outlive the scan.
PresetFolderScan::PresetFolderScan (const Limits& scanLimits)
    : limits (scanLimits), entriesLeft (scanLimits.maxEntries)
{
}

bool PresetFolderScan::enter (const juce::File& folder)
{
    const auto identity = KwPlatform::directoryIdentity (folder);
    if (identity.isNotEmpty() && ancestry.contains (identity))
        return false;

    // An empty identity is pushed too, so that one leave matches each successful enter. After a
    // false result leave must not be called.
    ancestry.add (identity);
    return true;
}

void PresetFolderScan::leave()
{
    ancestry.remove (ancestry.size() - 1);
}

PresetFolderScan::Listing PresetFolderScan::list (const juce::File& folder, const juce::String& wildcard, bool ignoreCase)
{
    Listing listing;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*",
                                                            juce::File::findFilesAndDirectories
                                                                | juce::File::ignoreHiddenFiles))
    {
        // Entries that do not match the wildcard count as well. Once the budget is spent, later
        // calls return empty listings.
        if (--entriesLeft < 0)
            break;

        const auto& file = entry.getFile();

        if (entry.isDirectory())
            listing.folders.add (file);
        else if (file.getFileName().matchesWildcard (wildcard, ignoreCase))
            listing.presets.add (file);
    }

    std::sort (listing.folders.begin(), listing.folders.end(), comesBefore);
    std::sort (listing.presets.begin(), listing.presets.end(), comesBefore);
    return listing;
}

juce::PopupMenu PresetFolderScan::menuOf (const juce::File& folder, int depth, const juce::String& wildcard,
                                          bool ignoreCase, MenuItems& items, bool withOwnPresets)
{
    juce::PopupMenu menu;
    const auto listing = list (folder, wildcard, ignoreCase);

    for (const auto& subfolder : listing.folders)
    {
        // The depth is tested first, so enter is not called for a folder that is then skipped
        // without a leave.
        if (depth >= limits.maxDepth || ! enter (subfolder))
            continue;

        menu.addSubMenu (subfolder.getFileName(), menuOf (subfolder, depth + 1, wildcard, ignoreCase, items), true);
        leave();
    }

    if (! withOwnPresets)
        return menu;

    for (const auto& file : listing.presets)
    {
        if (items.files.size() >= limits.maxPresetFiles)
            break;

        const auto path = file.getFullPathName();
        const bool tick = ! items.ticked && path == items.tickPath;
        items.ticked = items.ticked || tick;

        // The id uses the size before the path is added: with firstId 100, files[2] gets 102.
        menu.addItem (items.firstId + items.files.size(), file.getFileNameWithoutExtension(), true, tick);
        items.files.add (path);
    }

    return menu;
}
