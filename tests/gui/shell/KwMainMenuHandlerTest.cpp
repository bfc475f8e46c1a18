/*
 * Checks the main menu's entries and the preset browser, which turns a folder tree on disk into
 * nested menus. A build scans the folder, fills the handler's presetFiles and numbers the menu
 * entries from 1 in the same order, so id n stands for presetFiles[n - 1]. Lookup by id and
 * stepping to the next or previous preset rest on that numbering. The browser tests create files
 * in a temporary folder, run the scan and compare the list, the ids and the ticks.
 */
#include "gui/shell/KwMainMenuHandler.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
class MenuHandler : public KwMainMenuHandler
{
public:
    void menuItemChosen (int id) override { chosen.add (id); }
    juce::Array<int> chosen;
};

// Holds copies of what the tests compare, so the items can still be read after the menu and its
// iterator are gone.
struct Item
{
    int id;
    juce::String text;
    bool ticked, hasSubMenu;
};

// Flattens one level of a menu: the iterator does not descend into submenus, which show up as a
// single entry with hasSubMenu set. Leaving out separators makes an index count real entries only.
std::vector<Item> itemsOf (const juce::PopupMenu& menu)
{
    std::vector<Item> items;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
    {
        const auto& item = it.getItem();
        if (! item.isSeparator)
            items.push_back ({ item.itemID, item.text, item.isTicked, item.subMenu != nullptr });
    }
    return items;
}

// The result refers into the given menu, so that menu has to outlive it; the tests therefore keep
// the menu in a local.
const juce::PopupMenu& subMenuOf (const juce::PopupMenu& menu, const juce::String& name)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (it.getItem().text == name && it.getItem().subMenu != nullptr)
            return *it.getItem().subMenu;

    ADD_FAILURE() << "no submenu " << name;
    // ADD_FAILURE marks the test as failed but does not stop it, so a reference must still be
    // returned. The static empty menu gives one that stays valid.
    static const juce::PopupMenu none;
    return none;
}

class PresetBrowserTest : public testing::Test
{
protected:
    juce::File add (const juce::String& relativePath)
    {
        auto file = root.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        // Presets and other files get the same content, so a file left out of the list is left out
        // because of its name or place.
        file.replaceWithText ("<KWCORVELFREE/>");
        return file;
    }

    juce::String path (const juce::String& relativePath) const { return root.getChildFile (relativePath).getFullPathName(); }

    // presetFiles holds full paths, so expected lists are written relative to the temporary folder
    // and completed here.
    juce::StringArray paths (std::initializer_list<const char*> relativePaths) const
    {
        juce::StringArray result;
        for (auto* relative : relativePaths)
            result.add (path (relative));
        return result;
    }

    // Runs a build for its side effect on presetFiles and drops the menu. Each build replaces the
    // former list, so a test can call this repeatedly.
    juce::StringArray listed (const juce::String& current = {})
    {
        handler.buildPresetMenu (root.getFullPathName(), current);
        return handler.presetFiles;
    }

    TempFolder temp { "kwcorvel-browser" };
    // Refers to a member of `temp` and therefore has to be declared after it: members are
    // initialised in the order of declaration.
    const juce::File& root = temp.root;
    MenuHandler handler;
};
} // namespace

TEST (MainMenu, ItemsIdsAndOrder)
{
    MenuHandler handler;
    const auto menu = handler.createMainMenu();

    // Separators are dropped by itemsOf; the menu has five.
    int separators = 0;
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        separators += it.getItem().isSeparator ? 1 : 0;
    EXPECT_EQ (separators, 5);

    // The entry for Resize has id 0 because it only opens a submenu and cannot be chosen itself.
    const std::vector<std::pair<int, const char*>> expected {
        { 100000003, "Initialize All Param Values" }, { 100000006, "Set Preset Folder Location" },
        { 100000007, "Open Preset Folder" },          { 0, "Resize" },
        { 100000014, "Reset Window Size" },           { 100000008, "Visit KW-Plugins" },
        { 100000009, "Go to Manual Page" },           { 100000010, "Bug Report" },
        { 100000013, "About" },
    };

    const auto items = itemsOf (menu);
    // Fatal on a mismatch, because the loop below indexes both lists by the same number.
    ASSERT_EQ (items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].id, expected[i].first) << expected[i].second;
        EXPECT_EQ (items[i].text, expected[i].second);
        EXPECT_FALSE (items[i].ticked);
    }

    const auto sizes = itemsOf (subMenuOf (menu, "Resize"));
    ASSERT_EQ (sizes.size(), 16u);
    for (size_t i = 0; i < sizes.size(); ++i)
    {
        // Id and text advance together: i = 0 is 100000019 with "50%", i = 15 is 100000034 with
        // "200%". The ids pass the chosen size on, so reordering the entries would change what a
        // choice means.
        EXPECT_EQ (sizes[i].id, 100000019 + static_cast<int> (i));
        EXPECT_EQ (sizes[i].text, juce::String (50 + 10 * static_cast<int> (i)) + "%");
    }
}

TEST_F (PresetBrowserTest, NestedFoldersNumberFilesDepthFirstAndSkipTheRoot)
{
    add ("A/x.kwcorvfree");
    add ("A/y.kwcorvfree");
    add ("B/C/z.kwcorvfree");
    add ("B/w.kwcorvfree");
    add ("root-level.kwcorvfree");
    add ("B/notes.txt");
    add ("B/.hidden.kwcorvfree");
    root.getChildFile (".hiddenfolder").createDirectory();
    add (".hiddenfolder/h.kwcorvfree");

    const auto menu = handler.buildPresetMenu (root.getFullPathName(), path ("B/C/z.kwcorvfree"));

    // Four of the seven files remain. The one directly in the preset folder, the text file, the
    // dotted file and the content of the dotted folder are skipped.
    EXPECT_EQ (handler.presetFiles,
               paths ({ "A/x.kwcorvfree", "A/y.kwcorvfree", "B/C/z.kwcorvfree", "B/w.kwcorvfree" }));

    const auto top = itemsOf (menu);
    ASSERT_EQ (top.size(), 2u);
    EXPECT_EQ (top[0].text, "A");
    EXPECT_EQ (top[1].text, "B");

    const auto a = itemsOf (subMenuOf (menu, "A"));
    ASSERT_EQ (a.size(), 2u);
    EXPECT_EQ (a[0].id, 1);
    EXPECT_EQ (a[0].text, "x");
    EXPECT_EQ (a[1].id, 2);

    // A folder's subfolders come before its own files.
    const auto& b = subMenuOf (menu, "B");
    const auto bItems = itemsOf (b);
    ASSERT_EQ (bItems.size(), 2u);
    EXPECT_TRUE (bItems[0].hasSubMenu);
    EXPECT_EQ (bItems[0].text, "C");
    EXPECT_EQ (bItems[1].id, 4);
    EXPECT_EQ (bItems[1].text, "w");

    const auto c = itemsOf (subMenuOf (b, "C"));
    ASSERT_EQ (c.size(), 1u);
    // z is third although w lies in the parent folder B: C is walked before B's own files, which
    // leaves id 4 for w.
    EXPECT_EQ (c[0].id, 3);
    EXPECT_TRUE (c[0].ticked);
    EXPECT_FALSE (a[0].ticked || a[1].ticked || bItems[1].ticked);
}

TEST_F (PresetBrowserTest, PathsDifferingInCaseAreBothListedAndOnlyTheExactOneTicked)
{
    // Elsewhere both names would be the same file and the second add() would overwrite the first.
    if (! juce::File::areFileNamesCaseSensitive())
        GTEST_SKIP() << "needs a case-sensitive file system";

    add ("A/pad.kwcorvfree");
    add ("A/Pad.kwcorvfree");

    const auto menu = handler.buildPresetMenu (root.getFullPathName(), path ("A/pad.kwcorvfree"));
    ASSERT_EQ (handler.presetFiles.size(), 2);

    const auto items = itemsOf (subMenuOf (menu, "A"));
    // Compares each tick with the path at the same index, so the test does not depend on which of
    // the two names is sorted first.
    for (size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ (items[i].ticked, handler.presetFiles[(int) i] == path ("A/pad.kwcorvfree")) << items[i].text;
}

TEST_F (PresetBrowserTest, MissingEmptyOrRelativeFolderGivesAnEmptyBrowser)
{
    // A folder that does not exist, no folder at all and a path that is not absolute must all end
    // in an empty menu and an empty list.
    for (const auto& folder : { root.getChildFile ("gone").getFullPathName(), juce::String(), juce::String ("A") })
    {
        const auto menu = handler.buildPresetMenu (folder, {});
        EXPECT_EQ (menu.getNumItems(), 0) << folder;
        EXPECT_TRUE (handler.presetFiles.isEmpty()) << folder;
    }
}

TEST_F (PresetBrowserTest, LookupByIdAndRootLevelFallback)
{
    add ("A/x.kwcorvfree");
    add ("root-level.kwcorvfree");
    const auto folder = root.getFullPathName();

    listed();
    EXPECT_EQ (handler.findPresetFile (1, {}, folder), root.getChildFile ("A/x.kwcorvfree"));
    // With one file listed only id 1 is valid; 2 is past the end and 0 would be an index of -1.
    // Both give an empty File.
    EXPECT_EQ (handler.findPresetFile (2, {}, folder), juce::File());
    EXPECT_EQ (handler.findPresetFile (0, {}, folder), juce::File());

    // A listed path that has become a folder is not a preset.
    root.getChildFile ("A/x.kwcorvfree").deleteFile();
    // The list still holds this path from the earlier scan, so the lookup has to check the disk
    // before it answers.
    root.getChildFile ("A/x.kwcorvfree").createDirectory();
    EXPECT_EQ (handler.findPresetFile (1, {}, folder), juce::File());

    // With no list at all, a build that also takes the root's own files answers.
    handler.presetFiles.clear();
    // A/x is a folder by now, so the root's own file is the first one found and gets id 1. A
    // normal browser build would not list it.
    EXPECT_EQ (handler.findPresetFile (1, {}, folder), root.getChildFile ("root-level.kwcorvfree"));
}

TEST_F (PresetBrowserTest, NextAndPreviousWrapAtBothEnds)
{
    for (auto name : { "A/1.kwcorvfree", "A/2.kwcorvfree", "A/3.kwcorvfree", "B/4.kwcorvfree" })
        add (name);

    const auto folder = root.getFullPathName();

    struct Case
    {
        juce::String current;
        int forward, backward;
    };

    // Four files have ids 1 to 4. With no current preset, or one that is not in the list, stepping
    // starts outside: forwards gives the first, backwards the last.
    const Case cases[] = {
        { {}, 1, 4 },
        { path ("A/1.kwcorvfree"), 2, 4 },
        { path ("A/2.kwcorvfree"), 3, 1 },
        { path ("B/4.kwcorvfree"), 1, 3 },
        { path ("elsewhere.kwcorvfree"), 1, 4 },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (handler.nextPresetId (true, c.current, folder), c.forward) << c.current;
        EXPECT_EQ (handler.nextPresetId (false, c.current, folder), c.backward) << c.current;
    }

    // One file steps onto itself; an empty folder has nowhere to go.
    root.getChildFile ("A").deleteRecursively();
    EXPECT_EQ (handler.nextPresetId (true, path ("B/4.kwcorvfree"), folder), 1);
    // Nothing rebuilds the list explicitly after A is deleted. The list of four files would give 3
    // here, so the answer 1 shows that the folder is scanned afresh.
    EXPECT_EQ (handler.nextPresetId (false, path ("B/4.kwcorvfree"), folder), 1);

    root.getChildFile ("B").deleteRecursively();
    // 0 can mean "none" because ids start at 1.
    EXPECT_EQ (handler.nextPresetId (true, path ("B/4.kwcorvfree"), folder), 0);
}

TEST_F (PresetBrowserTest, LinkLoopsAreSkippedAndLinksElsewhereFollowed)
{
#if JUCE_LINUX || JUCE_BSD || JUCE_MAC
    add ("A/x.kwcorvfree");
    add ("B/y.kwcorvfree");

    // A link inside A back to A itself, and one from B to its parent, the preset folder.
    ASSERT_TRUE (root.getChildFile ("A").createSymbolicLink (root.getChildFile ("A/loop"), true));
    ASSERT_TRUE (root.createSymbolicLink (root.getChildFile ("B/up"), true));
    // A link from B to a folder that is not one of B's ancestors is an ordinary folder.
    ASSERT_TRUE (root.getChildFile ("A").createSymbolicLink (root.getChildFile ("B/linkedA"), true));

    // x appears twice, once for each path that leads to it. Inside B/linkedA the scan meets "loop"
    // again, which points back to a folder it is already in, so it is skipped there too.
    EXPECT_EQ (listed(), paths ({ "A/x.kwcorvfree", "B/linkedA/x.kwcorvfree", "B/y.kwcorvfree" }));
#else
    GTEST_SKIP() << "symbolic links need privileges here";
#endif
}

TEST_F (PresetBrowserTest, DepthFilesAndEntriesAreBounded)
{
    // One preset at each of ten levels below the preset folder.
    juce::String relative;
    // The path grows with each turn: d1/p1, d1/d2/p2 and so on, so there is exactly one preset on
    // each level.
    for (int level = 1; level <= 10; ++level)
    {
        relative << "d" << level << "/";
        add (relative + "p" + juce::String (level) + ".kwcorvfree");
    }

    const auto all = listed();
    // The presets on levels 9 and 10 are left out: the scan goes eight folders deep.
    ASSERT_EQ (all.size(), 8);
    EXPECT_TRUE (all[0].endsWith ("p8.kwcorvfree")); // deepest first
    EXPECT_TRUE (all[7].endsWith ("p1.kwcorvfree"));

    handler.scanLimits.maxPresetFiles = 3;
    EXPECT_EQ (listed().size(), 3);

    // The preset folder holds one entry, every level below it two (its preset and the next
    // folder): five entries reach the second level's preset and no further.
    handler.scanLimits = {};
    // The count runs 1 for d1, then 3 with p1 and d2, then 5 with p2 and d3, so d3 is seen but its
    // content is not.
    handler.scanLimits.maxEntries = 5;
    EXPECT_EQ (listed().size(), 2);
}
