#pragma once

#include "gui/controls/KwOverWritePresetWndw.h"
#include "tests/support/EditorProbe.h"
#include "tests/support/FakeDesktopServices.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestStateBinder.h"

#include <gtest/gtest.h>

/** A processor and its editor with a preset folder of their own and stand-in desktop services,
    so preset operations touch only that folder and no dialog opens. */
class PresetEditorFixture : public testing::Test
{
protected:
    PresetEditorFixture()
    {
        processor.presetLocation = root.getFullPathName();

        auto fake = std::make_unique<FakeDesktopServices>();
        desktop = fake.get();
        editor.setDesktopServices (std::move (fake));
    }

    /** Writes a preset file below the preset folder; its Master In is masterIn. */
    juce::File addPreset (const juce::String& relativePath, float masterIn = 0.5f)
    {
        return addTextFile (relativePath, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KWCORVELFREE pluginVersion=\"1.11\" "
                                          "presetName=\"\" A0_h0=\"" + juce::String (masterIn)
                                          + "\">\r\n  <filtermain/>\r\n</KWCORVELFREE>\r\n");
    }

    /** Writes a text file below the preset folder, making its folders. */
    juce::File addTextFile (const juce::String& relativePath, const juce::String& text)
    {
        auto file = root.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
        return file;
    }

    /** A preset file's root element, after checking it was written as presets are: the XML
        declaration, then a rootTag element, every line ended by CR LF. */
    static std::unique_ptr<juce::XmlElement> writtenPreset (const juce::File& file, const juce::String& rootTag)
    {
        const auto text = file.loadFileAsString();
        EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n")) << text;
        EXPECT_TRUE (text.contains ("\r\n<" + rootTag + " ")) << text;
        EXPECT_FALSE (text.replace ("\r\n", "").containsChar ('\n'));

        auto xml = juce::parseXML (text);
        EXPECT_TRUE (xml != nullptr && xml->hasTagName (rootTag)) << text;
        return xml;
    }

    juce::String noticeTitle() const
    {
        auto* notice = editor.getMessageWindow();
        return notice != nullptr ? notice->getTitle() : juce::String();
    }

    juce::String noticeText() const
    {
        auto* notice = editor.getMessageWindow();
        return notice != nullptr ? notice->getMessage() : juce::String();
    }

    /** The items of a menu in order: id, text and tick, submenus as "[name: ...]". */
    static juce::String describeMenu (const juce::PopupMenu& menu)
    {
        juce::StringArray parts;
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            if (item.subMenu != nullptr)
                parts.add ("[" + item.text + ": " + describeMenu (*item.subMenu) + "]");
            else if (! item.isSeparator)
                parts.add (juce::String (item.itemID) + " " + item.text + (item.isTicked ? " *" : ""));
        }
        return parts.joinIntoString (", ");
    }

    /** The overwrite question shown in a call-out box over the editor, if any. */
    KwOverWritePresetWndw* shownOverwriteWindow() const
    {
        for (int i = 0; i < editor.getNumChildComponents(); ++i)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (editor.getChildComponent (i)))
                for (auto* child : box->getChildren())
                    if (auto* window = dynamic_cast<KwOverWritePresetWndw*> (child))
                        return window;
        return nullptr;
    }

    /** Closes the call-out boxes a test left open, before the editor goes. */
    void dismissCallOutBoxes()
    {
        for (int i = editor.getNumChildComponents(); --i >= 0;)
            if (auto* box = dynamic_cast<juce::CallOutBox*> (editor.getChildComponent (i)))
                box->dismiss();
    }

    TempFolder presets { "kwcorvel-presets" };
    const juce::File& root = presets.root;
    KWCorvelAudioProcessor processor;
    StateBinder stateBinder = makeStateBinder (processor);
    EditorProbe editor { processor };
    FakeDesktopServices* desktop = nullptr;
};
