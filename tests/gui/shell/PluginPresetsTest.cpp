#include "base/NumberText.h"
#include "base/StateXmlWriter.h"
#include "gui/shell/Plugin_MainPanel.h"
#include "tests/support/DecimalCommaLocale.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PresetEditorFixture.h"

#include <gtest/gtest.h>

#if JUCE_LINUX || JUCE_BSD
 #include <csignal>
 #include <sys/resource.h>
#endif

namespace
{
// Adds two short readers to the fixture. Together they tell whether a load took effect: the name
// lives in the filtermain tree, the number comes from a parameter.
class PluginPresetsTest : public PresetEditorFixture
{
protected:
    juce::String presetName() const { return processor.filtermain["presetname"].toString(); }
    // Parameter 5 is stored in preset files as A0_h0. The number given to addPreset comes back
    // here after a load, so 0.2f written is 0.2f read.
    float masterIn() const { return processor.getParameterValue (5); }
};

/** Every file below a folder, hidden ones included, as paths relative to it. */
juce::StringArray filesBelow (const juce::File& folder)
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        names.add (entry.getFile().getRelativePathFrom (folder));
    // A directory iterator promises no order, so the names are sorted before they are compared
    // with a literal list. Folders are not listed, which means that an empty folder leaves no
    // trace in the result.
    names.sort (false);
    return names;
}
} // namespace

// The path of the current preset decides where a plain save writes, so a refused file must leave
// it alone. The test loads one good file, has a second refused, then saves and looks at both.
TEST_F (PluginPresetsTest, OnlyAnAcceptedFileBecomesTheCurrentPreset)
{
    const auto good = addPreset ("A/good.kwcorvfree", 0.25f);
    const auto foreign = root.getChildFile ("A/foreign.kwcorvfree");
    // Well-formed XML with another root tag: the parser accepts it, so the refusal has to come
    // from the check of the tag.
    foreign.replaceWithText ("<Preset presetname=\"x\"/>");

    ASSERT_TRUE (editor.loadPresetFile (good));
    EXPECT_EQ (processor.getPresetPath(), good.getFullPathName());
    EXPECT_EQ (processor.getCurrentPresetPath(), good.getParentDirectory().getFullPathName());
    EXPECT_EQ (presetName(), "good");

    EXPECT_FALSE (editor.loadPresetFile (foreign));
    // Still the path of the first file. Had the refused load stored its own path, the save below
    // would overwrite the foreign file.
    EXPECT_EQ (processor.getPresetPath(), good.getFullPathName());

    // So Save writes over our own file, never over the foreign one.
    editor.savePreset (false);
    EXPECT_EQ (foreign.loadFileAsString(), "<Preset presetname=\"x\"/>");
    EXPECT_TRUE (good.loadFileAsString().contains ("presetname=\"good\""));
}

// Menu ids count the files from 1 across the folders, in browser order: A/x is 1, B/y is 2 and B/z
// is 3. The broken file has an id as well, since its content matters first when it is chosen.
TEST_F (PluginPresetsTest, BrowserIdsLoadTheirFiles)
{
    addPreset ("A/x.kwcorvfree", 0.1f);
    addPreset ("B/y.kwcorvfree", 0.2f);
    const auto broken = root.getChildFile ("B/z.kwcorvfree");
    // The root tag is right but the text stops inside a child tag, so parsing fails.
    broken.replaceWithText ("<KWCORVELFREE pluginVersion=\"1.11\"><filt");

    editor.buildPresetMenu (root.getFullPathName(), {});
    editor.menuItemChosen (2);
    EXPECT_EQ (presetName(), "y");
    EXPECT_FLOAT_EQ (masterIn(), 0.2f);

    // An unreadable file says so and changes nothing; a deleted one, or an id without a file,
    // does nothing at all.
    editor.menuItemChosen (3);
    EXPECT_EQ (noticeTitle(), "Preset could not be loaded");
    EXPECT_EQ (presetName(), "y");

    // Closes the notice from id 3, so that the null check below speaks for the three calls that
    // follow.
    editor.closePopupWindow();
    // Deleted after the menu was built: id 1 still stands for this path, but there is no file
    // behind it.
    root.getChildFile ("A/x.kwcorvfree").deleteFile();
    editor.menuItemChosen (1);
    editor.menuItemChosen (99);
    editor.menuItemChosen (-5);
    EXPECT_EQ (editor.getMessageWindow(), nullptr);
    EXPECT_EQ (presetName(), "y");
}

// Deep nesting is a risk for code that walks a tree recursively, because each level takes stack.
// Both ways in, menu and drop, have to refuse the file before it touches the state.
TEST_F (PluginPresetsTest, APresetNestedTenThousandLevelsDeepIsRefusedFromTheMenuAndTheDrop)
{
    // A state element whose one tree holds 10,000 nested elements: well-formed, of the right
    // tag and far below the size limit, so only the nesting limit can refuse it.
    const auto deep = root.getChildFile ("A/deep.kwcorvfree");
    // The file is written directly and not through addPreset, so its folder has to be created
    // first.
    deep.getParentDirectory().createDirectory();
    // The nesting adds 10,000 times 3 characters to open and 10,000 times 4 to close, 70,000 in
    // all. A0_h0 is set to 0.9 so that a load that applied the attributes before refusing the tree
    // would show up in the marker value.
    deep.replaceWithText ("<KWCORVELFREE pluginVersion=\"1.11\" presetName=\"\" A0_h0=\"0.9\"><filtermain>"
                          + juce::String::repeatedString ("<a>", 10000) + juce::String::repeatedString ("</a>", 10000)
                          + "</filtermain></KWCORVELFREE>");

    // Turns the five trees and the marker parameter into one text, so that a single comparison
    // finds a change in them. The parameter is added separately because its value can be ahead of
    // the tree.
    const auto state = [this]
    {
        juce::String text;
        for (const auto* tree : { &processor.maintree, &processor.filtermain, &processor.modmain,
                                  &processor.fxmain, &processor.trigseq })
            text << StateXmlWriter::fromTree (*tree)->toString();
        return text + exactNumberText (masterIn());
    };
    const auto before = state();

    editor.buildPresetMenu (root.getFullPathName(), {});
    // The deep file is the sole preset below the root, so it has id 1.
    editor.menuItemChosen (1);
    EXPECT_EQ (noticeTitle(), "Preset could not be loaded");
    EXPECT_EQ (state(), before);

    editor.closePopupWindow();
    // The same file through the drop handler; 10, 10 is the drop position. The notice was closed
    // before, so the title checked next belongs to this attempt.
    editor.filesDropped ({ deep.getFullPathName() }, 10, 10);
    EXPECT_EQ (noticeTitle(), "Preset could not be loaded");
    EXPECT_EQ (state(), before);
    // No preset was loaded earlier, so an empty path shows that neither attempt made the file
    // current. The empty undo history shows that nothing was applied and then taken back as an
    // edit.
    EXPECT_TRUE (processor.getPresetPath().isEmpty());
    EXPECT_FALSE (processor.undoManager.canUndo());
}

// The expected order is A/one, A/two, B/three. Sorted by file name alone it would be one, three,
// two, so the test also fixes that the folder comes before the name.
TEST_F (PluginPresetsTest, NextAndPreviousWalkTheBrowserAndWrap)
{
    addPreset ("A/one.kwcorvfree", 0.1f);
    addPreset ("A/two.kwcorvfree", 0.2f);
    addPreset ("B/three.kwcorvfree", 0.3f);

    // Without a current preset, previous starts at the last file.
    editor.stepPreset (false);
    EXPECT_EQ (presetName(), "three");

    // The walk starts on three, so the first step already wraps to one; the last step wraps a
    // second time.
    const char* forward[] = { "one", "two", "three", "one" };
    for (auto* expected : forward)
    {
        editor.stepPreset (true);
        EXPECT_EQ (presetName(), expected);
    }

    // The current preset is one, the first in the list, so going back wraps to three.
    editor.stepPreset (false);
    EXPECT_EQ (presetName(), "three");

    // A preset outside the browser (saved into the preset folder itself) steps to either end.
    ASSERT_TRUE (editor.loadPresetFile (addPreset ("root.kwcorvfree", 0.5f)));
    editor.stepPreset (true);
    EXPECT_EQ (presetName(), "one");
    // Loaded again because the step above made one the current preset, and this case needs a
    // current file that is not in the list.
    ASSERT_TRUE (editor.loadPresetFile (root.getChildFile ("root.kwcorvfree")));
    editor.stepPreset (false);
    EXPECT_EQ (presetName(), "three");
}

// With one file in the list, the next entry after wrapping is the same file. The step must still
// load it and not stop because the path is unchanged.
TEST_F (PluginPresetsTest, NextWithASinglePresetReloadsIt)
{
    const auto only = addPreset ("A/only.kwcorvfree", 0.7f);
    ASSERT_TRUE (editor.loadPresetFile (only));
    // Moves the value away from the stored 0.7, so that reading 0.7 afterwards proves a fresh
    // load.
    processor.setParameterValue (5, 0.1f);

    editor.stepPreset (true);
    EXPECT_FLOAT_EQ (masterIn(), 0.7f);
}

// Works through the rules that turn a chosen path into a file: the folder stays as chosen, the
// last part is cleaned and given the extension, and the preset takes its name from the result.
TEST_F (PluginPresetsTest, SaveAsNamesTheFileAfterTheChosenNameInTheChosenFolder)
{
    const auto set = root.getChildFile ("set.kwcorvfree"); // a folder whose name carries the extension
    set.createDirectory();

    struct Case
    {
        juce::File chosen;
        juce::File written;
        const char* name;
    };

    // An extension already typed is not doubled, and lead.KWCORVFREE shows that it is recognised
    // in capitals and written in small letters. Other endings belong to the name, so a.b becomes
    // a.b.kwcorvfree. The colon and question mark of x:y? are dropped, giving xy. The folders
    // new/deeper do not exist yet and are created by the save. The first two rows lead to the same
    // file, so the second one also covers saving over an existing preset.
    const Case cases[] = {
        { root.getChildFile ("bass"), root.getChildFile ("bass.kwcorvfree"), "bass" },
        { root.getChildFile ("bass.kwcorvfree"), root.getChildFile ("bass.kwcorvfree"), "bass" },
        { root.getChildFile ("lead.KWCORVFREE"), root.getChildFile ("lead.kwcorvfree"), "lead" },
        { root.getChildFile ("a.b"), root.getChildFile ("a.b.kwcorvfree"), "a.b" },
        { root.getChildFile ("x:y?"), root.getChildFile ("xy.kwcorvfree"), "xy" },
        { set.getChildFile ("pad.kwcorvfree"), set.getChildFile ("pad.kwcorvfree"), "pad" },
        { root.getChildFile ("new/deeper/keys"), root.getChildFile ("new/deeper/keys.kwcorvfree"), "keys" },
    };

    for (const auto& c : cases)
    {
        editor.menuItemChosen (KwMainMenuHandler::saveAsMenuId);
        // Must stop the test on failure, because back() on an empty vector is undefined.
        ASSERT_FALSE (desktop->saveRequests.empty());
        EXPECT_EQ (desktop->saveRequests.back().title, "Save preset as...");
        EXPECT_EQ (desktop->saveRequests.back().parent, &editor);
        EXPECT_EQ (desktop->saveRequests.back().filePattern, "*");

        // Up to here the chooser was merely requested; the file is written during this call.
        desktop->answerSave (c.chosen);

        EXPECT_TRUE (c.written.existsAsFile()) << c.chosen.getFullPathName();
        EXPECT_EQ (processor.getPresetPath(), c.written.getFullPathName());
        EXPECT_EQ (processor.getCurrentPresetPath(), c.written.getParentDirectory().getFullPathName());
        // The name comes from the file written in this round, so it cannot be left over from the
        // previous row.
        EXPECT_EQ (presetName(), c.name);
        EXPECT_EQ (editor.getMessageWindow(), nullptr) << c.chosen.getFullPathName();
    }

    // Nothing else was written anywhere: no stripped folder names, no temporary files left.
    EXPECT_EQ (filesBelow (root), juce::StringArray ({ "a.b.kwcorvfree", "bass.kwcorvfree", "lead.kwcorvfree",
                                                       "new/deeper/keys.kwcorvfree", "set.kwcorvfree/pad.kwcorvfree",
                                                       "xy.kwcorvfree" }));
}

// Follows the number of chooser requests through one test: a request shows that a command asked
// for a file, and an unchanged count shows that it did not.
TEST_F (PluginPresetsTest, SaveAsStartsAtTheCurrentFolderAndACancelWritesNothing)
{
    editor.savePreset (true);
    EXPECT_EQ (desktop->saveRequests.back().start, root);

    // An empty File is how a cancelled chooser answers. It must create no file and set no current
    // path.
    desktop->answerSave (juce::File());
    EXPECT_TRUE (filesBelow (root).isEmpty());
    EXPECT_TRUE (processor.getPresetPath().isEmpty());

    ASSERT_TRUE (editor.loadPresetFile (addPreset ("A/x.kwcorvfree", 0.3f)));
    // Choice 1 is save as. The current preset is now A/x, so the chooser starts in A and no longer
    // in the root.
    editor.presetSaveChoice (1);
    EXPECT_EQ (desktop->saveRequests.back().start, root.getChildFile ("A"));

    // Save over the current preset when there is none asks for a file too.
    processor.setPresetPath ({});
    editor.presetSaveChoice (0);
    // Three requests so far: the direct call, choice 1, and choice 0, which had no current path to
    // write to.
    EXPECT_EQ (desktop->saveRequests.size(), 3u);

    // Values other than 0 and 1, such as those of a dismissed question, must neither ask nor save.
    editor.presetSaveChoice (2);
    editor.presetSaveChoice (-1);
    EXPECT_EQ (desktop->saveRequests.size(), 3u);
}

// Fixes the file format down to its line ends, then parses the same text to check the content.
TEST_F (PluginPresetsTest, PresetFileIsTheStateElementWithCrLfLines)
{
    processor.setParameterValue (5, 0.75f);
    editor.savePreset (true);
    desktop->answerSave (root.getChildFile ("Bass"));

    const auto file = root.getChildFile ("Bass.kwcorvfree");
    // Read as raw bytes, so that the carriage returns are seen just as they are on disk.
    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    const auto text = bytes.toString();

    // The XML declaration is followed by an empty line, hence the two line ends before the root
    // tag.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<KWCORVELFREE ")) << text.substring (0, 80);
    EXPECT_TRUE (text.endsWith ("</KWCORVELFREE>\r\n"));

    int lines = 0;
    // Each line feed must directly follow a carriage return. The running count names the line that
    // breaks the rule.
    for (int i = 0; i < text.length(); ++i)
        if (text[i] == '\n')
        {
            ++lines;
            EXPECT_EQ (text[i - 1], '\r') << "line " << lines;
        }
    // Guards the loop above: a file written as one long line would otherwise pass with hardly
    // anything checked.
    EXPECT_GT (lines, 10);

    const auto element = juce::parseXML (text);
    ASSERT_NE (element, nullptr);
    EXPECT_TRUE (element->hasTagName ("KWCORVELFREE"));
    EXPECT_DOUBLE_EQ (element->getDoubleAttribute ("A0_h0"), 0.75);
    ASSERT_NE (element->getChildByName ("filtermain"), nullptr);
    // The name inside the file is the chosen file name without its extension.
    EXPECT_EQ (element->getChildByName ("filtermain")->getStringAttribute ("presetname"), "Bass");

    // It loads back as it was saved.
    processor.setParameterValue (5, 0.2f);
    // The parameter was just moved to 0.2, so 0.75 can come from nowhere but the file.
    ASSERT_TRUE (editor.loadPresetFile (file));
    EXPECT_FLOAT_EQ (masterIn(), 0.75f);
}

// Number functions that follow the C locale would write 0.25 as 0,25 here, and reading 0.25 back
// would stop at the point and give 0. Saving and loading both run under the comma locale, so each
// direction has to be independent of it.
TEST_F (PluginPresetsTest, FractionsSurviveARoundTripUnderADecimalComma)
{
    KW_SWITCH_TO_DECIMAL_COMMA (locale);

    // Filter Pan, SVF Cutoff and SVF Reso.
    const std::pair<int, float> settings[] { { 2, 0.25f }, { 7, 0.37f }, { 8, 0.61f } };
    for (const auto& [index, value] : settings)
        processor.setParameterValue (index, value);

    const auto file = root.getChildFile ("Comma.kwcorvfree");
    // With the path set by hand, the plain save has a target and writes without a chooser,
    // although the file does not exist yet.
    processor.setPresetPath (file.getFullPathName());
    editor.savePreset (false);
    ASSERT_TRUE (file.existsAsFile());
    // Checks the text itself, because a writer and a reader that both used a comma would still
    // agree with each other. Parameter 2 is stored as A0_c0.
    EXPECT_TRUE (file.loadFileAsString().contains ("A0_c0=\"0.25\"")) << file.loadFileAsString();

    // 0.9 differs from all three saved values, so a load that skipped one of them would be
    // noticed.
    for (const auto& [index, value] : settings)
        processor.setParameterValue (index, 0.9f);

    ASSERT_TRUE (editor.loadPresetFile (file));
    for (const auto& [index, value] : settings)
        EXPECT_FLOAT_EQ (processor.getParameterValue (index), value) << processor.parameterIds[index];
}

// A plain save keeps the file name as the authority: whatever name the tree holds at that moment
// is replaced by that of the file.
TEST_F (PluginPresetsTest, SavingOverTheCurrentPresetRewritesItUnderItsName)
{
    const auto x = addPreset ("A/x.kwcorvfree", 0.25f);
    ASSERT_TRUE (editor.loadPresetFile (x));
    processor.setParameterValue (5, 0.6f);
    // Makes the name in the tree differ from the file name, so the save has something to put
    // right.
    processor.filtermain.setProperty ("presetname", "renamed meanwhile", nullptr);

    editor.menuItemChosen (KwMainMenuHandler::saveMenuId);

    EXPECT_EQ (editor.getMessageWindow(), nullptr);
    EXPECT_TRUE (desktop->saveRequests.empty());
    EXPECT_EQ (presetName(), "x");
    const auto element = juce::parseXML (x);
    ASSERT_NE (element, nullptr);
    // The attribute is read as a double; the cast brings it back to the precision of the parameter
    // before comparing.
    EXPECT_FLOAT_EQ (static_cast<float> (element->getDoubleAttribute ("A0_h0")), 0.6f);
}

// The two kinds of save report a bad folder differently: save as names the missing permission,
// while a plain save gives one title for both a folder that cannot be written and one that is
// gone.
TEST_F (PluginPresetsTest, FolderProblemsAreShownAndWriteNothing)
{
    const auto x = addPreset ("A/x.kwcorvfree", 0.25f);
    ASSERT_TRUE (editor.loadPresetFile (x));
    const auto before = x.loadFileAsString();

    // Save as into a folder that may not be written.
    desktop->unwritable.add (root.getChildFile ("B").getFullPathName());
    // The folder really exists, so the refusal depends on the desktop's list of unwritable folders
    // and not on a missing path.
    root.getChildFile ("B").createDirectory();
    editor.savePreset (true);
    desktop->answerSave (root.getChildFile ("B/new"));

    auto* notice = editor.getMessageWindow();
    ASSERT_NE (notice, nullptr);
    EXPECT_EQ (notice->getTitle(), "Folder permission denied.");
    EXPECT_EQ (notice->getMessage(), "Please check the folder permissions.");
    EXPECT_FALSE (root.getChildFile ("B/new.kwcorvfree").exists());
    // The failed save as must not move the current preset to the file that was never written, nor
    // rename it.
    EXPECT_EQ (processor.getPresetPath(), x.getFullPathName());
    EXPECT_EQ (presetName(), "x");

    // Save over the current preset whose folder is not writable, or has gone.
    editor.closePopupWindow();
    desktop->unwritable.add (root.getChildFile ("A").getFullPathName());
    editor.savePreset (false);
    EXPECT_EQ (noticeTitle(), "Preset folder not found");
    EXPECT_EQ (x.loadFileAsString(), before);

    editor.closePopupWindow();
    // Cleared first, so that in the last case the missing folder is the one remaining reason to
    // refuse.
    desktop->unwritable.clear();
    root.getChildFile ("A").deleteRecursively();
    editor.savePreset (false);
    EXPECT_EQ (noticeTitle(), "Preset folder not found");
    // A plain save must not bring a deleted folder back, whereas save as does create the folders
    // of the path chosen.
    EXPECT_FALSE (root.getChildFile ("A").exists());
}

// A save has to end with either the new file complete or the old one untouched. Two obstacles are
// tried: a folder in the place of the target, and a write that breaks off.
TEST_F (PluginPresetsTest, AFailedWriteKeepsThePreviousFileAndSaysSo)
{
    const auto x = addPreset ("A/x.kwcorvfree", 0.25f);
    ASSERT_TRUE (editor.loadPresetFile (x));
    const auto before = x.loadFileAsString();

    // The chosen name is taken by a folder, empty or not: a folder is never replaced.
    root.getChildFile ("A/empty.kwcorvfree").createDirectory();
    // Both kinds are needed, because an ordinary remove call can delete an empty folder but not
    // one with something in it.
    root.getChildFile ("A/full.kwcorvfree/inside").createDirectory();

    for (auto* name : { "empty", "full" })
    {
        editor.closePopupWindow();
        editor.savePreset (true);
        // The answer has no extension; adding it gives empty.kwcorvfree, which is the name of the
        // folder made above.
        desktop->answerSave (root.getChildFile ("A").getChildFile (name));

        EXPECT_EQ (noticeTitle(), "Preset could not be saved") << name;
        EXPECT_TRUE (root.getChildFile ("A").getChildFile (name + juce::String (".kwcorvfree")).isDirectory()) << name;
        EXPECT_EQ (processor.getPresetPath(), x.getFullPathName());
        EXPECT_EQ (presetName(), "x");
    }

#if JUCE_LINUX || JUCE_BSD
    // The disk refuses the text part-way (a file size limit, which binds even an administrator).
    editor.closePopupWindow();
    // Changes the state, so that the text to be written differs from the file on disk. Otherwise
    // an overwritten file could look like a preserved one.
    processor.setParameterValue (5, 0.9f);

    rlimit previous {};
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &previous), 0);
    // Passing the file size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write call returns an error instead, and that is the path under test.
    auto* previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    // Starts from the existing limits and lowers just the soft one. The hard limit stays, so the
    // process may raise the soft limit again afterwards.
    rlimit small = previous;
    // The limit is in bytes. The declaration, the empty line and the opening of the root tag take
    // 56, so the write begins and breaks off among the attributes.
    small.rlim_cur = 64;
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &small), 0);

    editor.savePreset (false);

    // Restored before the checks, because limit and signal handler apply to the whole process and
    // would also affect output written by the test runner or by later tests.
    setrlimit (RLIMIT_FSIZE, &previous);
    std::signal (SIGXFSZ, previousHandler);

    EXPECT_EQ (noticeTitle(), "Preset could not be saved");
    EXPECT_EQ (x.loadFileAsString(), before);
    // The folders empty and full are still there but hold no files, so the preset is the one entry
    // left.
    EXPECT_EQ (filesBelow (root.getChildFile ("A")), juce::StringArray ({ "x.kwcorvfree" })); // no temporary left
    EXPECT_EQ (processor.getPresetPath(), x.getFullPathName());
#endif
}

// The folder is stored in two places, the processor's value and the settings file, and both have
// to follow an accepted choice.
TEST_F (PluginPresetsTest, FolderChooserSetsTheFolderAndACancelKeepsIt)
{
    const auto chosen = root.getChildFile ("Chosen");
    chosen.createDirectory();

    editor.menuItemChosen (KwMainMenuHandler::choosePresetFolderMenuId);
    ASSERT_EQ (desktop->folderRequests.size(), 1u);
    EXPECT_EQ (desktop->folderRequests[0].title, "Select Preset Folder of KW-Corvel free");
    // The chooser opens one level above the present preset folder.
    EXPECT_EQ (desktop->folderRequests[0].start, root.getParentDirectory());

    desktop->answerFolder (chosen);
    EXPECT_EQ (processor.presetLocation.toString(), chosen.getFullPathName());

    // The choice is saved to the settings file at once.
    juce::PropertiesFile::Options options;
    // A new PropertiesFile reads from disk when it is built, so this does not see values that the
    // processor merely holds in memory.
    juce::PropertiesFile stored (PluginSettingState::getSettingsFile(), options);
    EXPECT_EQ (stored.getValue ("presetLocation"), chosen.getFullPathName());

    editor.choosePresetFolder();
    // An empty File means cancelled; the folder chosen before must stay.
    desktop->answerFolder (juce::File());
    EXPECT_EQ (processor.presetLocation.toString(), chosen.getFullPathName());
}

TEST_F (PluginPresetsTest, OpenPresetFolderOpensOnlyAnExistingFolder)
{
    // A quote, $(...), backticks and a semicolon all mean something to a shell. The path must
    // reach the desktop as one unchanged string.
    const auto odd = root.getChildFile ("it's $(touch pwned) `id`; x");
    odd.createDirectory();
    processor.presetLocation = odd.getFullPathName();

    editor.menuItemChosen (KwMainMenuHandler::openPresetFolderMenuId);
    EXPECT_EQ (desktop->openedFolders, juce::StringArray ({ odd.getFullPathName() }));
    EXPECT_EQ (editor.getMessageWindow(), nullptr);

    const auto aFile = addPreset ("A/x.kwcorvfree", 0.5f);
    // Four settings that name no folder: a path that does not exist, a file, a relative path and
    // an empty text. Each has to end in the notice.
    for (const auto& setting : { root.getChildFile ("gone").getFullPathName(), aFile.getFullPathName(),
                                 juce::String ("relative/folder"), juce::String() })
    {
        editor.closePopupWindow();
        processor.presetLocation = setting;
        editor.menuItemChosen (KwMainMenuHandler::openPresetFolderMenuId);
        EXPECT_EQ (noticeTitle(), "Preset folder not found") << setting;
    }

    // Still the one entry from the first call, so none of the four settings reached the desktop.
    EXPECT_EQ (desktop->openedFolders.size(), 1);
}

// The scale is (id - 100000014) / 10, so 100000019 gives 0.5 and 100000034 gives 2.0. The size is
// 955 by 576 times the scale with the fraction cut off: 955 * 0.5 = 477.5 becomes 477, and 576 *
// 0.6 = 345.6 becomes 345.
TEST_F (PluginPresetsTest, MenuIdsAskForTheirWindowSizes)
{
    struct Case
    {
        int id, width, height;
        float scale;
    };

    const Case cases[] = {
        { 100000019, 477, 288, 0.5f },   { 100000020, 573, 345, 0.6f },  { 100000024, 955, 576, 1.0f },
        { 100000029, 1432, 864, 1.5f },  { 100000034, 1910, 1152, 2.0f },
    };

    for (const auto& c : cases)
    {
        editor.menuItemChosen (c.id);
        EXPECT_EQ (editor.getWidth(), c.width) << c.id;
        EXPECT_EQ (editor.getHeight(), c.height) << c.id;
        EXPECT_FLOAT_EQ (processor.windowScale, c.scale) << c.id;
    }

    // The last row left the window at scale 2.0, so the reset has a real change to make.
    editor.menuItemChosen (KwMainMenuHandler::resetWindowSizeMenuId);
    EXPECT_EQ (editor.getBounds().getWidth(), 955);
    EXPECT_EQ (editor.getBounds().getHeight(), 576);
    EXPECT_FLOAT_EQ (processor.windowScale, 1.0f);
}

TEST_F (PluginPresetsTest, WebItemsAndAbout)
{
    editor.menuItemChosen (KwMainMenuHandler::visitMakerMenuId);
    editor.menuItemChosen (KwMainMenuHandler::manualMenuId);
    editor.menuItemChosen (KwMainMenuHandler::bugReportMenuId);

    // Must stop on failure, since the loop below indexes three entries.
    ASSERT_EQ (desktop->openedPages.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        // The pages are recorded in the order of the three menu calls, which is also the order of
        // webLinks. The argument true keeps the query part of the address.
        EXPECT_EQ (desktop->openedPages[i], editor.webLinks[i].getURL().toString (true));
        EXPECT_TRUE (desktop->openedPages[i].startsWith ("https://"));
    }
    EXPECT_NE (desktop->openedPages[0], desktop->openedPages[1]);

    editor.menuItemChosen (KwMainMenuHandler::aboutMenuId);
    auto* about = editor.getMessageWindow();
    ASSERT_NE (about, nullptr);
    EXPECT_TRUE (about->getTitle().startsWith ("KW-Corvel free 1.1.1"));
    EXPECT_TRUE (about->getTitle().contains ("\n \n"));
    EXPECT_TRUE (about->getTitle().contains ("VST"));
    EXPECT_TRUE (about->getTitle().contains ("Audio Units"));
    // The whole about text is in the title; the message part of the window stays empty.
    EXPECT_TRUE (about->getMessage().isEmpty());
    EXPECT_FLOAT_EQ (about->getFontFactor(), 0.15f);
}

// The reset touches many parameters, modulation settings and the name, yet the user must be able
// to take it back with a single undo. The test changes all of them, resets, undoes once and
// compares both ways.
TEST_F (PluginPresetsTest, InitializeAllParamValuesIsOneUndoStep)
{
    struct Value
    {
        const char* id;
        float changed, reset;
    };

    // In each row the changed value differs from the reset value, so a row that was skipped by the
    // reset or by the undo cannot pass.
    const Value values[] = {
        { "A0_h0", 0.8f, 0.5f }, { "A0_i0", 0.2f, 0.5f }, { "A0_a0", 0.0f, 1.0f }, { "A0_e0", 3.0f, 0.0f },
        { "A0_c0", 0.1f, 0.5f }, { "A0_d0", 0.4f, 1.0f }, { "A1_a0", 0.2f, 1.0f }, { "A1_b0", 0.6f, 0.0f },
        { "A1_c0", 0.7f, 0.0f }, { "A1_d0", 0.9f, 0.0f }, { "A1_e0", 0.1f, 0.5f }, { "A1_f0", 0.8f, 0.3f },
        { "A1_g0", 1.0f, 0.0f }, { "A1_h0", 2.0f, 0.0f },
    };

    auto valueOf = [this] (const char* id) { return processor.getParameterValue (processor.parameterIds.indexOf (id)); };

    for (const auto& v : values)
        processor.setParameterValue (processor.parameterIds.indexOf (v.id), v.changed);
    processor.filtermain.setProperty ("A0_c1", 9, nullptr); // pan modulated by a source
    processor.filtermain.setProperty ("A0_c2", 0.5, nullptr);
    processor.filtermain.setProperty ("A1_a3", 4, nullptr);
    processor.filtermain.setProperty ("presetname", "Bass", nullptr);
    // The filter section resets through its controls, which follow these values on the message
    // loop (the selectors 100 ms later), as they do long before a user reaches the menu. Wait for
    // the selectors themselves: a fixed wait may end before a slow machine has run their follow.
    auto& filter = editor.getMainPanel()->filterSection;
    // The indices 3 and 2 match the 3.0 and 2.0 set for A0_e0 and A1_h0. Resetting before the
    // selectors have followed could find them already at their reset position, with nothing to
    // change.
    ASSERT_TRUE (MessagePump::runUntil (
        [&filter] {
            return filter.typeSelector.getCurrentIndex() == 3 && filter.svfPage.strip.rangeSelector.getCurrentIndex() == 2;
        },
        5000));
    // copyState writes parameter values that are still pending into the tree. It has to run before
    // the history is cleared, or such a late write could count as an undo step of its own.
    processor.state.copyState();
    processor.undoManager.clearUndoHistory();

    editor.menuItemChosen (KwMainMenuHandler::initialiseMenuId);

    for (const auto& v : values)
        EXPECT_FLOAT_EQ (valueOf (v.id), v.reset) << v.id;
    EXPECT_EQ (static_cast<int> (processor.filtermain["A0_c1"]), 0);
    EXPECT_EQ (static_cast<double> (processor.filtermain["A0_c2"]), 0.0);
    EXPECT_EQ (static_cast<int> (processor.filtermain["A1_a3"]), 0);
    // The name returns to the default as well, and not to an empty text.
    EXPECT_EQ (presetName(), "Preset");

    // One undo brings every value back; there is nothing before it.
    ASSERT_TRUE (processor.undoManager.canUndo());
    processor.undoManager.undo();
    // A single undo emptied the history, so the reset was recorded as one step and not as one per
    // value.
    EXPECT_FALSE (processor.undoManager.canUndo());

    for (const auto& v : values)
        EXPECT_FLOAT_EQ (valueOf (v.id), v.changed) << v.id;
    EXPECT_EQ (static_cast<int> (processor.filtermain["A0_c1"]), 9);
    EXPECT_EQ (static_cast<int> (processor.filtermain["A1_a3"]), 4);
}
