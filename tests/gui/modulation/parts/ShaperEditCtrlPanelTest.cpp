/*
 * Tests the preset strip of a curve editor: its numbered menu, stepping, saving, overwriting,
 * refusal of bad files and layout. The strip reaches its editor through the callbacks applyPreset,
 * createPreset and curveAction, which the fixture fills so that tests can see what was loaded or
 * requested. Filling the menu also fills presetFiles, and loading by index reads from that list.
 * The strip sits inside the fixture's editor because it finds its preset folder through the window
 * above it.
 */
#include "gui/modulation/rack/ModUnitPanelFactory.h"
#include "gui/modulation/parts/ShaperEditCtrlPanel.h"
#include "tests/support/MessagePump.h"
#include "tests/support/PresetEditorFixture.h"

#include <gtest/gtest.h>

namespace
{
/** A shaper editor's strip inside the preset fixture's editor, whose folder is the unit preset
    folder: A/{a1, a2}, f1, f2. The editor it serves is a stand-in that takes bare curves
    ("editorvt") and writes a two-point curve. */
class ShaperEditCtrlPanelTest : public PresetEditorFixture
{
protected:
    ShaperEditCtrlPanelTest()
    {
        processor.modPresetLocation = root.getFullPathName();

        // The stored presetname is the part after the last slash, so A/a1 holds "a1" and a load
        // can be recognised by that name.
        for (auto* name : { "A/a1", "A/a2", "f1", "f2" })
            addFile (juce::String (name) + ".mshpr", juce::String (name).fromLastOccurrenceOf ("/", false, false));

        strip.applyPreset = [this] (const juce::XmlElement& preset)
        {
            // Returning false is how an editor refuses a preset. It happens before the name is
            // recorded, so loaded lists accepted presets only.
            if (! preset.hasTagName ("editorvt"))
                return false;
            loaded.add (preset.getStringAttribute ("presetname"));
            return true;
        };
        // Files made by addFile have no x2, so x2="0.5" in a file shows later that the strip wrote
        // this curve there.
        strip.createPreset = [] (const juce::String& name)
        {
            auto preset = juce::parseXML (R"(<editorvt x1="0" y1="1" c1="0" x2="0.5" y2="0" c2="0"/>)");
            preset->setAttribute ("presetname", name);
            return preset;
        };
        strip.curveAction = [this] (int action) { actions.add (action); };

        editor.addAndMakeVisible (strip);
        strip.setBounds (0, 0, 120, 400);
    }

    // Call-outs are closed and waiting messages delivered here, while the strip still exists;
    // members are destroyed after this body has run.
    ~ShaperEditCtrlPanelTest() override
    {
        dismissCallOutBoxes();
        MessagePump::deliverPending();
    }

    juce::File addFile (const juce::String& relativePath, const juce::String& presetName)
    {
        return addTextFile (relativePath, "<editorvt x1=\"0\" y1=\"1\" c1=\"0\" presetname=\"" + presetName + "\"/>");
    }

    juce::String path (const juce::String& relativePath) const { return root.getChildFile (relativePath).getFullPathName(); }

    // Describes a freshly filled menu as text: a subfolder in brackets, the item number before
    // each name and a star after the ticked one. The call also replaces strip.presetFiles.
    juce::String menuFor (const juce::String& current)
    {
        juce::PopupMenu menu;
        strip.fillPresetMenu (menu, root.getFullPathName(), current);
        return describeMenu (menu);
    }

    ShaperEditCtrlPanel strip { ".mshpr", 28 };
    juce::StringArray loaded;
    juce::Array<int> actions;
};
} // namespace

TEST_F (ShaperEditCtrlPanelTest, MenuNumbersSubfolderPresetsFirstAndTicksTheCurrentOnce)
{
    const auto expected = juce::String ("[A: 1 a1, 2 a2], 3 f1 *, 4 f2");
    EXPECT_EQ (menuFor (path ("f1.mshpr")), expected);
    // A second fill has to give the same numbers, so the file list must start afresh and not grow
    // with each opening of the menu.
    EXPECT_EQ (menuFor (path ("f1.mshpr")), expected);
    EXPECT_EQ (strip.presetFiles,
               juce::StringArray (path ("A/a1.mshpr"), path ("A/a2.mshpr"), path ("f1.mshpr"), path ("f2.mshpr")));

    // Other kinds stay out, this kind in any letter case comes in; a missing folder lists nothing.
    addFile ("g.mstpsq", "g");
    addFile ("G3.MSHPR", "G3");
    EXPECT_EQ (menuFor ({}), "[A: 1 a1, 2 a2], 3 f1, 4 f2, 5 G3");
    juce::PopupMenu menu;
    // The previous fill left five paths in the list, so an empty list afterwards shows that a
    // missing folder clears it.
    strip.fillPresetMenu (menu, path ("missing"), {});
    EXPECT_EQ (describeMenu (menu), "");
    EXPECT_TRUE (strip.presetFiles.isEmpty());
}

TEST_F (ShaperEditCtrlPanelTest, SteppingWrapsBothWaysAndStartsAtAnEndWithoutACurrentPreset)
{
    struct Case
    {
        const char* current; // empty: none
        bool forward;
        const char* loads;
    };
    // The order is a1, a2, f1, f2, so forward from f2 wraps to a1 and back from a1 wraps to f2. A
    // current path that is not in the list counts as none: gone.mshpr leads to a1 going forward
    // and to f2 going back.
    const Case cases[] {
        { "", true, "a1" },           { "", false, "f2" },          { "f2.mshpr", true, "a1" },
        { "A/a1.mshpr", false, "f2" }, { "A/a2.mshpr", true, "f1" }, { "f1.mshpr", false, "a2" },
        { "gone.mshpr", true, "a1" },  { "gone.mshpr", false, "f2" },
    };

    for (const auto& c : cases)
    {
        const juce::String current (c.current);
        // The empty case stays an empty path, because path ("") would name the root folder instead
        // of no preset.
        strip.setCurrentPresetPath (current.isEmpty() ? juce::String() : path (current));
        loaded.clear();

        strip.stepPreset (c.forward);
        EXPECT_EQ (loaded, juce::StringArray (c.loads)) << c.current << " " << c.forward;
        EXPECT_EQ (strip.presetButton.getButtonText(), c.loads);
        EXPECT_TRUE (strip.getCurrentPresetPath().endsWith (juce::String (c.loads) + ".mshpr"));
    }

    // A refused file never becomes current, yet the next step goes on past it both ways.
    addTextFile ("f3.mshpr", "damaged");
    strip.setCurrentPresetPath (path ("f2.mshpr"));
    loaded.clear();
    // f3 now follows f2 in the list. This step tries f3 and is refused, and the next one goes on
    // from f3 and wraps to a1, although f2 is still the current preset.
    strip.stepPreset (true);
    EXPECT_TRUE (loaded.isEmpty());
    EXPECT_EQ (strip.getCurrentPresetPath(), path ("f2.mshpr"));
    strip.stepPreset (true);
    EXPECT_EQ (loaded, juce::StringArray ("a1"));
    // Going back from a1 wraps to f3, which is refused again; the second step back then reaches
    // f2.
    strip.stepPreset (false);
    strip.stepPreset (false);
    EXPECT_EQ (loaded, juce::StringArray ("a1", "f2"));
    editor.closePopupWindow();

    // Without an editor window above the strip there is no folder, so nothing is stepped to.
    ShaperEditCtrlPanel alone (".mshpr", 28);
    // Menu numbers start at 1, which leaves 0 free to mean that there is no neighbour.
    EXPECT_EQ (alone.findNeighbourPreset (true, {}), 0);
}

TEST_F (ShaperEditCtrlPanelTest, SaveAsWritesACurvePresetNamedAfterTheFileAndMakesItCurrent)
{
    // No preset is current yet, so saving goes straight to the file dialog without the overwrite
    // question.
    strip.saveClicked();
    ASSERT_EQ (desktop->saveRequests.size(), 1u);
    EXPECT_EQ (desktop->saveRequests[0].title, "save preset as...");
    EXPECT_EQ (desktop->saveRequests[0].start, root);
    EXPECT_EQ (desktop->saveRequests[0].filePattern, "*.mshpr");

    // The answer has no extension. The strip adds it to the file, while the presetname and the
    // button text keep the bare "Lead".
    desktop->answerSave (root.getChildFile ("Lead"));
    const auto file = root.getChildFile ("Lead.mshpr");
    const auto xml = writtenPreset (file, "editorvt");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("presetname"), "Lead");
    EXPECT_EQ (strip.getCurrentPresetPath(), file.getFullPathName());
    EXPECT_EQ (strip.presetButton.getButtonText(), "Lead");

    // A typed extension is not doubled.
    strip.presetFileChosen (root.getChildFile ("Bass.mshpr"));
    EXPECT_TRUE (root.getChildFile ("Bass.mshpr").existsAsFile());
    EXPECT_FALSE (root.getChildFile ("Bass.mshpr.mshpr").exists());

    // A refused folder writes nothing and keeps the current preset; so does a cancelled dialog.
    desktop->unwritable.add (root.getFullPathName());
    strip.presetFileChosen (root.getChildFile ("Denied"));
    EXPECT_EQ (noticeTitle(), "Folder permission denied.");
    EXPECT_FALSE (root.getChildFile ("Denied.mshpr").exists());
    EXPECT_EQ (strip.getCurrentPresetPath(), root.getChildFile ("Bass.mshpr").getFullPathName());
    // The notice is closed so that the null check below can show that the cancelled dialog opened
    // none.
    editor.closePopupWindow();
    // An empty File is what a cancelled dialog hands over.
    strip.presetFileChosen ({});
    EXPECT_EQ (editor.getMessageWindow(), nullptr);

    // Without a preset folder there is nothing to save into.
    processor.modPresetLocation = path ("missing");
    strip.saveAsNewPreset();
    // The count is still the one request from the start of the test.
    EXPECT_EQ (desktop->saveRequests.size(), 1u);
}

TEST_F (ShaperEditCtrlPanelTest, SaveOverTheCurrentPresetAsksFirstAndKeepsTheOldFileWhenTheWriteFails)
{
    const auto f1 = root.getChildFile ("f1.mshpr");
    strip.setCurrentPresetPath (f1.getFullPathName());

    // "Overwrite" posts the overwrite command; the file then holds the editor's curve.
    strip.saveClicked();
    auto* window = shownOverwriteWindow();
    ASSERT_NE (window, nullptr);
    EXPECT_TRUE (desktop->saveRequests.empty());
    window->buttons[0].triggerClick();
    // The click and the command it posts both travel through the message loop, so the file is
    // polled until the new curve shows up in it.
    EXPECT_TRUE (MessagePump::runUntil ([&f1] { return f1.loadFileAsString().contains ("x2=\"0.5\""); }, 2000));
    EXPECT_EQ (juce::parseXML (f1)->getStringAttribute ("presetname"), "f1");

    // "Save as new" asks for a file.
    strip.overwriteChoiceMade (1);
    // The overwrite path opened no file dialog, so this is the first request of the test.
    EXPECT_EQ (desktop->saveRequests.size(), 1u);

    // The hidden file written beside a name this long cannot exist, so the write fails.
    const auto old = root.getChildFile (juce::String::repeatedString ("n", 249) + ".mshpr");
    ASSERT_TRUE (old.appendText ("<editorvt x1=\"0.75\"/>"));
    juce::MemoryBlock before, after;
    old.loadFileAsData (before);

    strip.setCurrentPresetPath (old.getFullPathName());
    // Sending the command directly skips the question and goes straight to the write.
    strip.handleCommandMessage (ShaperEditCtrlPanel::overwriteCommand);
    EXPECT_EQ (noticeTitle(), "Preset could not be saved");
    old.loadFileAsData (after);
    EXPECT_EQ (after, before);
    EXPECT_EQ (strip.getCurrentPresetPath(), old.getFullPathName());
    editor.closePopupWindow();

    desktop->unwritable.add (root.getFullPathName());
    // The same overlong file is still current, yet the notice is now about the folder, so
    // permission is checked before the write is tried.
    strip.handleCommandMessage (ShaperEditCtrlPanel::overwriteCommand);
    EXPECT_EQ (noticeTitle(), "Folder permission denied.");
}

TEST_F (ShaperEditCtrlPanelTest, RefusedFilesChangeNothingAndDoNotBecomeCurrent)
{
    const auto f1 = path ("f1.mshpr");
    strip.setCurrentPresetPath (f1);

    struct Case
    {
        const char* name;
        juce::String text;
    };
    // Each file fails for its own reason: broken markup, size, a foreign root tag, no content. The
    // oversized one is well-formed and has the right root, so its length of over 1 MiB is all that
    // can refuse it.
    const Case cases[] {
        { "damaged.mshpr", "editorvt x1=0 y1=1" },
        { "oversized.mshpr", "<editorvt x1=\"0\" pad=\"" + juce::String::repeatedString ("x", 1024 * 1024) + "\"/>" },
        { "wrong-root.mshpr", "<KWCORVELFREE x1=\"0\"/>" },
        { "empty.mshpr", "" },
    };

    for (const auto& c : cases)
    {
        // Setting the list by hand makes index 0 this very file, whatever a folder scan would
        // find.
        strip.presetFiles = { addTextFile (c.name, c.text).getFullPathName() };
        EXPECT_FALSE (strip.loadPresetByIndex (0)) << c.name;
        EXPECT_TRUE (loaded.isEmpty()) << c.name;
        EXPECT_EQ (strip.getCurrentPresetPath(), f1) << c.name;
        EXPECT_EQ (noticeTitle(), "Preset could not be loaded") << c.name;
        EXPECT_EQ (noticeText(), "The file is not a readable preset of this unit.");
        // Closing the notice makes sure that the next case is judged by its own window.
        editor.closePopupWindow();
    }

    // A listed file gone since, a folder named like a preset and indexes outside the list load
    // nothing and say nothing.
    ASSERT_TRUE (root.getChildFile ("folder.mshpr").createDirectory().wasOk());
    strip.presetFiles = { path ("gone.mshpr"), path ("folder.mshpr") };

    // The list has two entries: 0 is the missing file, 1 the folder, and -1 and 2 lie just outside
    // either end.
    for (int index : { 0, 1, -1, 2 })
    {
        EXPECT_FALSE (strip.loadPresetByIndex (index)) << index;
        EXPECT_TRUE (loaded.isEmpty()) << index;
        EXPECT_EQ (strip.getCurrentPresetPath(), f1) << index;
        EXPECT_EQ (editor.getMessageWindow(), nullptr) << index;
    }
}

TEST_F (ShaperEditCtrlPanelTest, ALinkLoopInTheFolderEndsTheWalk)
{
    // The link inside A points back at the root, so following it would reach A again without end.
    // The menu must look as if the link were not there.
    ASSERT_TRUE (root.createSymbolicLink (root.getChildFile ("A/loop"), true));
    EXPECT_EQ (menuFor ({}), "[A: 1 a1, 2 a2], 3 f1, 4 f2");

    // The depth limit holds as well.
    strip.scanLimits.maxDepth = 0;
    // At depth 0 the subfolder is not entered, so numbering starts with f1.
    EXPECT_EQ (menuFor ({}), "1 f1, 2 f2");
}

TEST_F (ShaperEditCtrlPanelTest, RndAndInitPassTheirActionOn)
{
    strip.randomButton.triggerClick();
    strip.initButton.triggerClick();
    // triggerClick is asynchronous, so both clicks are delivered before the direct request below.
    MessagePump::deliverPending();
    strip.requestCurveAction (2);
    // The random button passes 0 and the init button 1. The direct request for action 2 leaves no
    // entry, so it was not passed on.
    EXPECT_EQ (actions, juce::Array<int> ({ 0, 1 }));
}

TEST_F (ShaperEditCtrlPanelTest, TheShaperUnitMenuReadsAnEditorPresetAsItsCurve)
{
    // Index 29 is the unit with the prefix "M_F1_", which is why its curve keys below start with
    // "M_F1_s_".
    auto shaper = ModUnitPanelFactory::create (29, &processor.modData);
    shaper->attachToState (processor.modmain, &stateBinder);
    editor.addChildComponent (shaper.get());

    // Saves the fixture's two-point curve as Ramp.mshpr, which the unit then has to read through
    // its own preset menu.
    strip.presetFileChosen (root.getChildFile ("Ramp"));
    // Building the menu fills unitPresetFiles, so it has to come before the search for the index.
    shaper->createUnitMenu();
    const int index = shaper->unitPresetFiles.indexOf (path ("Ramp.mshpr"));
    ASSERT_GE (index, 0);
    ASSERT_TRUE (shaper->loadUnitPresetByIndex (index));

    const auto curve = shaper->unitTree.getChildWithName ("editorvt");
    EXPECT_EQ (static_cast<double> (curve["M_F1_s_x2"]), 0.5);
    EXPECT_EQ (static_cast<double> (curve["M_F1_s_y2"]), 0.0);
    // The preset's name is not part of the curve and must not end up in the unit's state.
    EXPECT_FALSE (curve.hasProperty ("M_F1_s_presetname"));
}

// The first row ends at 44, and 0.6 of 43 is 25.8, which puts the second row at 69. Its widths 34
// + 48 + 34 make 116, and four gaps of 1 px fill the 120.
TEST_F (ShaperEditCtrlPanelTest, RowsFollowTheStripSize)
{
    // 120 x 400: rows of 43 px, the second 0.6 row lower, the third 1 px under it.
    const std::pair<juce::Component*, juce::Rectangle<int>> expected[] {
        { &strip.saveButton, { 12, 1, 96, 43 } },    { &strip.previousButton, { 1, 69, 34, 43 } },
        { &strip.presetButton, { 36, 69, 48, 43 } }, { &strip.nextButton, { 85, 69, 34, 43 } },
        { &strip.randomButton, { 1, 113, 58, 43 } }, { &strip.initButton, { 61, 113, 58, 43 } },
    };

    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (expected[i].first->getBounds(), expected[i].second) << "control " << i;

    // Too small for anything: no control gets a negative size.
    strip.setBounds (0, 0, 1, 1);
    // isEmpty is also true for a rectangle of negative size, so width and height are checked
    // separately.
    for (const auto& item : expected)
        EXPECT_TRUE (item.first->getBounds().isEmpty() && item.first->getWidth() >= 0 && item.first->getHeight() >= 0);
}
