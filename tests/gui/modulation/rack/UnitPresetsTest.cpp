/*
 * Exercises an LFO unit's presets through the calls behind its menu: building the menu scans the
 * folder into unitPresetFiles, and a chosen menu id is turned back into an index of that list. So
 * createUnitMenu or fillUnitPresetMenu has to run before a preset id is handled, and Save consults
 * the same list before it offers to overwrite. The folder comes from processor.modPresetLocation,
 * which tests change between steps. File and folder dialogs end up as requests on the fixture's
 * desktop object, which the test then answers, while notices and the overwrite window are read
 * back from the editor.
 */
#include "gui/modulation/rack/ModUnitPanelFactory.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PresetEditorFixture.h"

#include <gtest/gtest.h>

namespace
{
/** The preset fixture's editor, whose folder is the unit preset folder too, with two LFO
    units (LFO1 and LFO3) attached to the modulation tree inside it. */
class UnitPresetsTest : public PresetEditorFixture
{
protected:
    // Both units bind to one modulation tree, where their keys stay apart by prefix: M_A0_ for
    // LFO1 and M_A2_ for LFO3.
    UnitPresetsTest()
    {
        processor.modPresetLocation = root.getFullPathName();

        for (auto* unit : { &lfo1, &lfo3 })
        {
            (*unit)->attachToState (processor.modmain, &stateBinder);
            // The editor only holds a child pointer; the unique_ptr members own the panels. They
            // are destroyed before the base fixture and its editor, and a juce::Component leaves
            // its parent when it is deleted.
            editor.addChildComponent (unit->get());
        }
    }

    ~UnitPresetsTest() override
    {
        // This body runs before lfo1 and lfo3 are destroyed, so open boxes are closed while the
        // panels behind them still exist.
        dismissCallOutBoxes();

        // Lets messages that are already posted arrive now, while the units they may refer to are
        // alive.
        MessagePump::run (20);
    }

    // The path may name sub-folders, as in "A/B/y.mlfo". The default text is a minimal preset,
    // enough for tests that only list files.
    juce::File addFile (const juce::String& relativePath, const juce::String& text = "<Preset c0=\"0.5\"/>")
    {
        return addTextFile (relativePath, text);
    }

    // Separators and sub-menu entries carry id 0 and are skipped. The iterator does not descend
    // into sub-menus by default, so preset ids such as 1009 do not turn up in the result.
    static juce::Array<int> topLevelIds (const juce::PopupMenu& menu)
    {
        juce::Array<int> ids;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            if (it.getItem().itemID != 0)
                ids.add (it.getItem().itemID);
        return ids;
    }

    // The factory takes the unit's index in the rack, counted from 0: index 0 is LFO1 and index 2
    // is LFO3.
    std::unique_ptr<Mod_UnitPanelBase> lfo1 = ModUnitPanelFactory::create (0, nullptr);
    std::unique_ptr<Mod_UnitPanelBase> lfo3 = ModUnitPanelFactory::create (2, nullptr);
};
} // namespace

// Commands use ids from 1000 up and the first preset gets 1009, so one result value tells which of
// the two was picked.
TEST_F (UnitPresetsTest, MenuItemsFollowPresetsAndPermanence)
{
    addFile ("a.mlfo");
    const auto menu = lfo1->createUnitMenu();
    EXPECT_EQ (topLevelIds (menu), juce::Array<int> ({ 1000, 1001, 1002, 1003, 1004, 1005 }));
    EXPECT_TRUE (describeMenu (menu).startsWith ("[Preset: 1009 a]"));

    // 1005 is "Delete This Module", the one entry a permanent unit loses; its preset entries stay.
    lfo1->isPermanent = true;
    EXPECT_EQ (topLevelIds (lfo1->createUnitMenu()), juce::Array<int> ({ 1000, 1001, 1002, 1003, 1004 }));

    // Macro units have no unit presets; math units keep theirs.
    for (int index : { 40, 41 })
    {
        // This panel is never attached to a tree: building the menu works without any unit state.
        auto unit = ModUnitPanelFactory::create (index, nullptr);
        EXPECT_EQ (describeMenu (unit->createUnitMenu()), "1004 Initialize, 1005 Delete This Module") << index;
    }
    EXPECT_EQ (topLevelIds (ModUnitPanelFactory::create (52, nullptr)->createUnitMenu()),
               juce::Array<int> ({ 1000, 1001, 1002, 1003, 1004, 1005 }));
}

// Folders become sub-menus ahead of the root's own files, and B stands beside A although it lies
// inside it. Ids follow the order of the menu across all folders: x 1009, y 1010, a 1011, Bass
// 1012.
TEST_F (UnitPresetsTest, PresetSubmenuListsEveryFolderSideBySideAndIgnoresLetterCase)
{
    addFile ("A/x.mlfo");
    const auto y = addFile ("A/B/y.mlfo");
    addFile ("A/not-an-lfo.mrnd");
    // An empty folder still gets its sub-menu, shown as "[C: ]" below.
    root.getChildFile ("C").createDirectory();
    // The upper-case extension counts as a match. Sorting ignores case as well: by character code
    // "Bass" (B is 66) would come before "a" (97), but the menu lists a first.
    addFile ("Bass.MLFO");
    addFile ("a.mlfo");
    // The link leads from A/B back to the root. Following it would list the same folders again, so
    // the expected text below also shows that the walk stops there.
    ASSERT_TRUE (root.createSymbolicLink (root.getChildFile ("A/B/loop"), true));

    // Spelled differently from y.mlfo on disk, yet the entry is still marked as current with an
    // asterisk.
    lfo1->currentUnitPresetFile = y.getParentDirectory().getFullPathName() + "/Y.MLFO";

    juce::PopupMenu menu;
    lfo1->fillUnitPresetMenu (menu);
    EXPECT_EQ (describeMenu (menu), "[A: 1009 x], [B: 1010 y *], [C: ], 1011 a, 1012 Bass");
    // The list is in id order and keeps the spelling found on disk: id 1010 less the first id 1009
    // gives index 1.
    EXPECT_EQ (lfo1->unitPresetFiles[1], y.getFullPathName());

    // The walk keeps the browser's bounds.
    lfo1->presetScanLimits.maxDepth = 1;
    // Depth 1 reaches A and C but not A/B, so y drops out and the ids close up, a moving from 1011
    // to 1010. The menu is emptied first so that nothing of the earlier fill can show.
    lfo1->fillUnitPresetMenu (menu = {});
    EXPECT_EQ (describeMenu (menu), "[A: 1009 x], [C: ], 1010 a, 1011 Bass");

    // A missing folder must empty the list as well as the menu; a leftover list would let an old
    // id load a file from the previous folder.
    processor.modPresetLocation = root.getChildFile ("missing").getFullPathName();
    lfo1->fillUnitPresetMenu (menu = {});
    EXPECT_EQ (describeMenu (menu), "");
    EXPECT_TRUE (lfo1->unitPresetFiles.isEmpty());

    // Cutting the extension here would leave no name at all, so the whole file name is kept.
    // Otherwise only the last extension goes, and earlier dots belong to the name.
    EXPECT_EQ (KwRackUnitPanelBase::presetNameOf (juce::File ("/p/.mlfo")), ".mlfo");
    EXPECT_EQ (KwRackUnitPanelBase::presetNameOf (juce::File ("/p/Soft.Pad.mlfo")), "Soft.Pad");
}

// Save has two outcomes. If the current file is in the list from the last menu build, the
// overwrite window opens; if not, Save continues as Save As with a file dialog.
TEST_F (UnitPresetsTest, SaveAsksToOverwriteOnlyAListedCurrentFile)
{
    const auto listed = addFile ("x.mlfo");
    lfo1->currentUnitPresetFile = listed.getFullPathName();
    lfo1->createUnitMenu();

    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::saveMenuId);
    auto* window = shownOverwriteWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_EQ (window->getMessage(), "Overwrite existing file?");
    // The size is 19% by 16% of the editor, multiplied as float and then truncated. The test
    // repeats the same arithmetic because rounding or a double product could differ by a pixel.
    EXPECT_EQ (window->getWidth(), static_cast<int> (static_cast<float> (editor.getWidth()) * 0.19f));
    EXPECT_EQ (window->getHeight(), static_cast<int> (static_cast<float> (editor.getHeight()) * 0.16f));
    EXPECT_TRUE (desktop->saveRequests.empty());

    // "Overwrite" writes over the listed file; the current file stays.
    window->buttons[0].triggerClick();
    // triggerClick only posts the click, so messages are pumped until the file changes. The
    // original text has no presetname attribute; finding one proves that the file was rewritten.
    EXPECT_TRUE (MessagePump::runUntil ([&listed] { return listed.loadFileAsString().contains ("presetname=\"x\""); }, 2000));
    EXPECT_EQ (lfo1->currentUnitPresetFile, listed.getFullPathName());

    // Moved out of the folder: no longer listed, so Save asks for a new file.
    listed.moveFileTo (root.getSiblingFile ("elsewhere.mlfo"));
    // The list is refreshed only by building the menu again; until then the moved file would still
    // count as listed.
    lfo1->createUnitMenu();
    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::saveMenuId);
    ASSERT_EQ (desktop->saveRequests.size(), 1u);
    EXPECT_EQ (desktop->saveRequests[0].title, "save preset as...");
    EXPECT_EQ (desktop->saveRequests[0].start, root);
    EXPECT_EQ (desktop->saveRequests[0].filePattern, "*.mlfo");
    // The file lies beside root, not in it, so the test removes it itself.
    root.getSiblingFile ("elsewhere.mlfo").deleteFile();
}

// Keys are stored without the unit's prefix, M_A0_c0 becoming c0, which makes a preset independent
// of the LFO that saved it.
TEST_F (UnitPresetsTest, PresetFileHoldsTheUnitKeysBySuffixThenItsName)
{
    lfo1->unitTree.setProperty ("M_A0_c0", 0.25, nullptr);
    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::saveAsMenuId);
    // The name is answered without an extension; ".mlfo" is added before writing.
    desktop->answerSave (root.getChildFile ("Slow Wave"));

    const auto file = root.getChildFile ("Slow Wave.mlfo");
    const auto xml = writtenPreset (file, "Preset");
    ASSERT_NE (xml, nullptr);
    juce::StringArray names;
    for (int i = 0; i < xml->getNumAttributes(); ++i)
        names.add (xml->getAttributeName (i));
    // Compared as one string, so a key that is added, lost or moved fails here. The key M_A0_0 is
    // written as "_0" because an XML attribute name cannot begin with a digit.
    EXPECT_EQ (names.joinIntoString (" "), "a0 z0 z1 c0 d0 e0 f0 h0 i0 j0 k1 k2 k3 k4 k0 g0 l0 l1 l2 m0 m1 m2 n0 n1 n2 o0 o1 o2 _0 "
                                           "j1 j2 j3 j4 presetname");
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Slow Wave");
    EXPECT_EQ (xml->getDoubleAttribute ("c0"), 0.25);

    // Saving under a new name does not change the current file.
    EXPECT_TRUE (lfo1->currentUnitPresetFile.isEmpty());
}

// Follows one value through the file: M_A0_c0 = 0.25 is saved as c0 and arrives in M_A2_c0. The
// file also holds a0, z0, z1 and _0, so it is the loading side that leaves those four out.
TEST_F (UnitPresetsTest, PresetOfOneLfoLoadsIntoAnotherLeavingPowerMinimiseShowAndLane)
{
    auto source = lfo1->unitTree;
    source.setProperty ("M_A0_c0", 0.25, nullptr).setProperty ("M_A0_z1", true, nullptr);
    source.setProperty ("M_A0_a0", false, nullptr).setProperty ("M_A0_z0", true, nullptr).setProperty ("M_A0_0", 4.0, nullptr);
    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::saveAsMenuId);
    desktop->answerSave (root.getChildFile ("Wobble"));

    auto target = lfo3->unitTree;
    target.setProperty ("M_A2_c0", 0.9, nullptr).setProperty ("M_A2_z1", false, nullptr);
    // target is a handle on the live tree and changes with it; createCopy gives a separate tree
    // that keeps the old values.
    const auto before = target.createCopy();

    // Scans the folder again, so that the file just saved is index 0 and answers to
    // firstPresetMenuId.
    lfo3->createUnitMenu();
    ASSERT_EQ (lfo3->unitPresetFiles.size(), 1);
    lfo3->handleUnitMenuResult (KwRackUnitPanelBase::firstPresetMenuId);

    EXPECT_EQ (static_cast<double> (target["M_A2_c0"]), 0.25);
    for (const char* key : { "M_A2_a0", "M_A2_z0", "M_A2_z1", "M_A2_0" })
        EXPECT_EQ (target[key], before[key]) << key;
    // The name belongs to the file; it must not end up as a key of the unit.
    EXPECT_FALSE (target.hasProperty ("M_A2_presetname"));
    EXPECT_EQ (lfo3->currentUnitPresetFile, root.getChildFile ("Wobble.mlfo").getFullPathName());
    EXPECT_EQ (editor.getMessageWindow(), nullptr);
}

TEST_F (UnitPresetsTest, FractionsSurviveARoundTripUnderADecimalComma)
{
    // Stays in force to the end of the test, so both saving and loading run under the comma.
    KW_SWITCH_TO_DECIMAL_COMMA (locale);

    lfo1->unitTree.setProperty ("M_A0_c0", 0.37, nullptr).setProperty ("M_A0_d0", 0.61, nullptr);
    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::saveAsMenuId);
    desktop->answerSave (root.getChildFile ("Comma"));

    const auto text = root.getChildFile ("Comma.mlfo").loadFileAsString();
    // Looks at the text itself: a writer and a reader that both used commas would agree with each
    // other, yet the file would depend on the locale.
    EXPECT_TRUE (text.contains ("c0=\"0.37\"")) << text;

    auto target = lfo3->unitTree;
    // Starts both values away from the saved ones, so a load that did nothing would be noticed.
    target.setProperty ("M_A2_c0", 0.9, nullptr).setProperty ("M_A2_d0", 0.9, nullptr);
    lfo3->createUnitMenu();
    ASSERT_EQ (lfo3->unitPresetFiles.size(), 1);
    lfo3->handleUnitMenuResult (KwRackUnitPanelBase::firstPresetMenuId);

    EXPECT_EQ (static_cast<double> (target["M_A2_c0"]), 0.37);
    EXPECT_EQ (static_cast<double> (target["M_A2_d0"]), 0.61);
}

// A refused load returns false, changes neither the tree nor the current file, and shows a notice.
// The good preset is loaded first to give the unit a state worth keeping.
TEST_F (UnitPresetsTest, EveryRefusedFileLeavesTheUnitAndItsCurrentFileAlone)
{
    const auto good = addFile ("good.mlfo", "<Preset c0=\"0.125\"/>");
    // Well-formed XML, 40 elements deep, so that the nesting is the only thing wrong with it.
    juce::String deep;
    for (int i = 0; i < 40; ++i)
        deep << "<Preset>";
    for (int i = 0; i < 40; ++i)
        deep << "</Preset>";

    struct Case
    {
        const char* name;
        juce::String text;
    };
    // Three of the texts carry 0.9, which would show in c0 if they were read. The padding alone in
    // huge.mlfo is 1024 x 1024 = 1,048,576 characters.
    const Case cases[] {
        { "foreign.mlfo", "<KWCORVELFREE c0=\"0.9\"/>" },
        { "text.mlfo", "c0=0.9" },
        { "deep.mlfo", deep },
        { "huge.mlfo", "<Preset c0=\"0.9\" pad=\"" + juce::String::repeatedString ("x", 1024 * 1024) + "\"/>" },
        { "empty.mlfo", "" },
    };

    lfo1->unitTree.setProperty ("M_A0_c0", 0.5, nullptr);
    lfo1->createUnitMenu();
    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::firstPresetMenuId);
    ASSERT_EQ (static_cast<double> (lfo1->unitTree["M_A0_c0"]), 0.125);

    // Closes the notice at the end, so the next case has to raise its own and cannot pass on an
    // old one.
    auto check = [this, &good] (const juce::String& what)
    {
        EXPECT_EQ (static_cast<double> (lfo1->unitTree["M_A0_c0"]), 0.125) << what;
        EXPECT_EQ (lfo1->currentUnitPresetFile, good.getFullPathName()) << what;
        EXPECT_EQ (noticeTitle(), "Preset could not be loaded") << what;
        EXPECT_EQ (noticeText(), "The file is not a readable preset of this unit.") << what;
        editor.closePopupWindow();
    };

    for (const auto& c : cases)
    {
        const auto file = addFile (c.name, c.text);
        // Sets the list by hand, so index 0 is this file whatever else the folder holds.
        lfo1->unitPresetFiles = { file.getFullPathName() };
        EXPECT_FALSE (lfo1->loadUnitPresetByIndex (0));
        check (c.name);
    }

    // A preset of another kind, even when it reaches the list, and a file gone since listing.
    const auto random = addFile ("noise.mrnd");
    // noise.mrnd holds the default text, a valid preset, so its extension alone gets it refused.
    lfo1->unitPresetFiles = { random.getFullPathName(), root.getChildFile ("gone.mlfo").getFullPathName() };
    EXPECT_FALSE (lfo1->loadUnitPresetByIndex (0));
    check ("other kind");
    EXPECT_FALSE (lfo1->loadUnitPresetByIndex (1));
    check ("gone");

    // Ids past the list load nothing and say nothing.
    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::firstPresetMenuId + 5);
    EXPECT_EQ (editor.getMessageWindow(), nullptr);
}

TEST_F (UnitPresetsTest, FailedSavesLeaveTheOldFileByteForByte)
{
    // The hidden file written beside a name this long cannot exist, so the write fails.
    const auto longName = juce::String::repeatedString ("n", 250) + ".mlfo";
    // 250 letters and ".mlfo" make 255 characters, the usual limit for one file name, so the file
    // itself can exist but a longer name beside it cannot.
    const auto old = root.getChildFile (longName);
    ASSERT_TRUE (old.appendText ("<Preset c0=\"0.75\"/>")); // written in place: no hidden file beside it
    juce::MemoryBlock before;
    old.loadFileAsData (before);

    lfo1->currentUnitPresetFile = old.getFullPathName();
    // Choice 0 is "Overwrite", made here without opening the window.
    lfo1->overwriteChoiceMade (0);
    EXPECT_EQ (noticeTitle(), "Preset could not be saved");
    juce::MemoryBlock after;
    old.loadFileAsData (after);
    EXPECT_EQ (after, before);
    editor.closePopupWindow();

    // A folder that may not be written: nothing is tried.
    desktop->unwritable.add (root.getFullPathName());
    // The permission is checked before any write, which is why the notice differs from the one for
    // a failed write.
    lfo1->overwriteChoiceMade (0);
    EXPECT_EQ (noticeTitle(), "Folder permission denied.");
    after.reset();
    old.loadFileAsData (after);
    EXPECT_EQ (after, before);
    EXPECT_EQ (lfo1->currentUnitPresetFile, old.getFullPathName());
}

TEST_F (UnitPresetsTest, SaveAsMakesOnlyTheNameLegalAndKeepsATypedExtension)
{
    struct Case
    {
        const char* typed;
        const char* written; // empty: refused
    };
    // The three characters that file names may not contain are dropped from the fourth name.
    // "Pad.txt" gets a second extension because only .mlfo, in either case, counts as typed.
    // Blanks or a bare extension leave no name, so nothing is written.
    const Case cases[] {
        { "Bass", "Bass.mlfo" },
        { "Bass.MLFO", "Bass.MLFO" },
        { "Lead.mlfo", "Lead.mlfo" },
        { "Wo\"b*b|le", "Wobble.mlfo" },
        { "Pad.txt", "Pad.txt.mlfo" },
        { "   ", "" },
        { ".mlfo", "" },
    };

    for (const auto& c : cases)
    {
        // findFiles counts hidden files too, so a leftover temporary file would also change the
        // number.
        const int filesBefore = root.getNumberOfChildFiles (juce::File::findFiles);

        lfo1->unitPresetFileChosen (root.getChildFile (c.typed));

        if (juce::String (c.written).isEmpty())
        {
            EXPECT_EQ (noticeTitle(), "Preset could not be saved") << c.typed;
            EXPECT_EQ (root.getNumberOfChildFiles (juce::File::findFiles), filesBefore) << c.typed;
            editor.closePopupWindow();
        }
        else
        {
            const auto file = root.getChildFile (c.written);
            EXPECT_TRUE (file.existsAsFile()) << c.typed;
            // The stored name comes from the file as written, so "Pad.txt.mlfo" holds "Pad.txt".
            EXPECT_EQ (juce::parseXML (file)->getStringAttribute ("presetname"), KwRackUnitPanelBase::presetNameOf (file));
            EXPECT_EQ (editor.getMessageWindow(), nullptr) << c.typed;
        }
    }

    // A cancelled dialog writes nothing; an unwritable folder says so.
    lfo1->unitPresetFileChosen ({});
    EXPECT_EQ (editor.getMessageWindow(), nullptr);
    desktop->unwritable.add (root.getFullPathName());
    lfo1->unitPresetFileChosen (root.getChildFile ("Denied"));
    EXPECT_EQ (noticeTitle(), "Folder permission denied.");
    EXPECT_FALSE (root.getChildFile ("Denied.mlfo").exists());
}

// The folder is made, parents included, before the dialog opens, so the dialog can start inside
// it.
TEST_F (UnitPresetsTest, SaveAsMakesAMissingFolderOrSaysItCannot)
{
    const auto fresh = root.getChildFile ("KW-Plugins/KW-Strand");
    processor.modPresetLocation = fresh.getFullPathName();
    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::saveAsMenuId);
    EXPECT_TRUE (fresh.isDirectory());
    ASSERT_EQ (desktop->saveRequests.size(), 1u);
    EXPECT_EQ (desktop->saveRequests[0].start, fresh);

    // Neither setting can become a folder: the first lies below an ordinary file, the second is
    // empty.
    for (const auto& setting : { addFile ("plain-file").getChildFile ("presets").getFullPathName(), juce::String() })
    {
        processor.modPresetLocation = setting;
        lfo1->handleUnitMenuResult (KwRackUnitPanelBase::saveAsMenuId);
        EXPECT_EQ (noticeTitle(), "Preset could not be saved") << setting;
        // Still the one request from the first part: after the notice no dialog follows.
        EXPECT_EQ (desktop->saveRequests.size(), 1u);
        editor.closePopupWindow();
    }
}

TEST_F (UnitPresetsTest, PresetFolderIsOpenedAndChosenThroughTheDesktop)
{
    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::openFolderMenuId);
    EXPECT_EQ (desktop->openedFolders, juce::StringArray (root.getFullPathName()));

    processor.modPresetLocation = root.getChildFile ("missing").getFullPathName();
    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::openFolderMenuId);
    // The count stays at 1: a missing folder is not handed to the desktop.
    EXPECT_EQ (desktop->openedFolders.size(), 1);

    // A cancelled choice keeps the folder.
    processor.modPresetLocation = root.getFullPathName();
    lfo1->handleUnitMenuResult (KwRackUnitPanelBase::setFolderMenuId);
    ASSERT_EQ (desktop->folderRequests.size(), 1u);
    EXPECT_EQ (desktop->folderRequests[0].title, "Select Preset Folder");
    // Starting in the parent lets the user see and pick the present folder itself.
    EXPECT_EQ (desktop->folderRequests[0].start, root.getParentDirectory());
    desktop->answerFolder ({});
    EXPECT_EQ (processor.modPresetLocation, root.getFullPathName());

    const auto chosen = root.getChildFile ("Chosen");
    // Answers the same request again, this time with a folder. It has not been created on disk,
    // and the setting takes it all the same.
    desktop->answerFolder (chosen);
    EXPECT_EQ (processor.modPresetLocation, chosen.getFullPathName());

    // Answers that come after their unit is gone change nothing.
    processor.modPresetLocation = root.getFullPathName();
    lfo3->handleUnitMenuResult (KwRackUnitPanelBase::saveAsMenuId);
    lfo3->handleUnitMenuResult (KwRackUnitPanelBase::setFolderMenuId);
    // Destroys the panel while both its requests are open; their callbacks have to notice that and
    // not touch the dead panel.
    lfo3.reset();
    desktop->answerSave (root.getChildFile ("Orphan"));
    desktop->answerFolder (chosen);
    EXPECT_EQ (processor.modPresetLocation, root.getFullPathName());
    EXPECT_FALSE (root.getChildFile ("Orphan.mlfo").exists());
}
