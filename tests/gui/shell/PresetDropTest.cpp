/*
 * Drops files on an editor built over a real processor and checks what reaches the processor's
 * state and whether a message window appears. Files are written to a temporary folder and their
 * paths go straight to the editor's drop handler. The outcomes checked are a load without a
 * notice, a silent ignore, and a refusal with a notice. For the last two, the text of the state
 * trees before and after the drops must be equal.
 */
#include "base/StateXmlWriter.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace
{
class PresetDropTest : public testing::Test
{
protected:
    juce::File write (const juce::String& name, const juce::String& text)
    {
        auto file = folder.root.getChildFile (name);
        file.replaceWithText (text);
        return file;
    }

    // Joins the five trees as XML in a fixed order, so two snapshots compare as plain strings. A
    // change kept outside these trees does not show here.
    juce::String stateSnapshot() const
    {
        juce::String text;
        for (const auto* tree : { &processor.maintree, &processor.filtermain, &processor.modmain,
                                  &processor.fxmain, &processor.trigseq })
            text << StateXmlWriter::fromTree (*tree)->toString();
        return text;
    }

    void drop (const juce::StringArray& paths) { editor.filesDropped (paths, 10, 10); }

    static constexpr const char* validPreset = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                               "<KWCORVELFREE pluginVersion=\"1.11\" presetName=\"\" A0_h0=\"0.25\">\r\n"
                                               "  <filtermain/>\r\n"
                                               "</KWCORVELFREE>\r\n";

    // The order matters: the editor is built on the processor, and members are destroyed in
    // reverse, so the editor goes first and the folder last.
    TempFolder folder { "kwcorvel-drop" };
    KWCorvelAudioProcessor processor;
    EditorProbe editor { processor };
};
} // namespace

TEST_F (PresetDropTest, EditorAcceptsEveryFileDrag)
{
    EXPECT_TRUE (editor.isInterestedInFileDrag ({ "/tmp/a.wav" }));
    EXPECT_TRUE (editor.isInterestedInFileDrag ({}));
}

TEST_F (PresetDropTest, AValidPresetIsLoadedWithoutANotice)
{
    const auto preset = write ("Bass.kwcorvfree", validPreset);
    const auto other = write ("notes.txt", "not a preset");

    // The preset counts when it is the first dropped file.
    drop ({ preset.getFullPathName(), other.getFullPathName() });

    EXPECT_EQ (editor.getMessageWindow(), nullptr);
    // The text of validPreset nowhere contains "Bass", so the name must come from the file name.
    EXPECT_EQ (processor.filtermain["presetname"].toString(), "Bass");
    EXPECT_FLOAT_EQ (processor.getParameterValue (5), 0.25f); // Master In
}

TEST_F (PresetDropTest, OtherFilesAreIgnoredWithoutANotice)
{
    const auto preset = write ("Bass.kwcorvfree", validPreset);
    const auto wave = write ("loop.wav", "RIFF");
    const auto capitals = write ("Loud.KWCORVFREE", "not xml at all");
    const auto noExtension = write ("kwcorvfree", "not xml at all");

    const auto before = stateSnapshot();

    // The first list holds a loadable preset in second place, which must not be picked up. The
    // next two show that the extension is matched by case and needs its dot; their text is not
    // XML, so an attempt to load it should show up as a notice.
    for (const auto& paths : { juce::StringArray { wave.getFullPathName(), preset.getFullPathName() },
                               juce::StringArray { capitals.getFullPathName() },
                               juce::StringArray { noExtension.getFullPathName() }, juce::StringArray() })
    {
        drop (paths);
        EXPECT_EQ (editor.getMessageWindow(), nullptr) << paths.joinIntoString (", ");
    }

    EXPECT_EQ (stateSnapshot(), before);
}

TEST_F (PresetDropTest, AnUnusablePresetChangesNothingAndSaysSo)
{
    // A well-formed state padded past the size limit.
    const auto padding = juce::String::repeatedString ("0123456789abcdef",
                                                       static_cast<int> (KWCorvelAudioProcessorEditor::maxPresetFileBytes / 16));
    // The division by 16 can drop up to 15 bytes of the limit, but the markup around the padding
    // is longer than that, so the file always ends up above it.
    const auto huge = "<KWCORVELFREE pluginVersion=\"1.11\" presetName=\"\" note=\"" + padding + "\"/>";

    struct Case
    {
        const char* what;
        juce::File file;
    };

    // Each name ends in the preset extension, so a drop gets past the silent ignore and fails in
    // the loading itself.
    const Case cases[] = {
        { "truncated XML", write ("broken.kwcorvfree", "<KWCORVELFREE pluginVersion=\"1.11\"><maintree lock=\"0\"/><filt") },
        { "another root element", write ("other.kwcorvfree", "<Preset presetname=\"x\"/>") },
        { "empty file", write ("empty.kwcorvfree", {}) },
        { "larger than a preset can be", write ("huge.kwcorvfree", huge) },
        { "missing file", folder.root.getChildFile ("gone.kwcorvfree") },
        { "folder", [this] { auto f = folder.root.getChildFile ("dir.kwcorvfree"); f.createDirectory(); return f; }() },
    };

    const auto before = stateSnapshot();

    for (const auto& c : cases)
    {
        // A notice left from the previous case would otherwise satisfy the check below.
        editor.closePopupWindow();
        EXPECT_FALSE (editor.loadPresetFile (c.file)) << c.what;

        drop ({ c.file.getFullPathName() });
        auto* notice = editor.getMessageWindow();
        // This must be an ASSERT, since it leaves the test before the next line uses a null
        // pointer.
        ASSERT_NE (notice, nullptr) << c.what;
        EXPECT_EQ (notice->getTitle(), "Preset could not be loaded") << c.what;
    }

    EXPECT_EQ (stateSnapshot(), before);
    // The snapshot does not cover the undo history, so a refused load that left a step there would
    // show only here.
    EXPECT_FALSE (processor.undoManager.canUndo());
}
