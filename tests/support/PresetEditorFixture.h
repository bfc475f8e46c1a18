#pragma once

#include "tests/support/EditorProbe.h"
#include "tests/support/FakeDesktopServices.h"
#include "tests/support/TempFolder.h"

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
        auto file = root.getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<KWCORVELFREE pluginVersion=\"1.11\" "
                              "presetName=\"\" A0_h0=\"" + juce::String (masterIn)
                              + "\">\r\n  <filtermain/>\r\n</KWCORVELFREE>\r\n");
        return file;
    }

    TempFolder presets { "kwcorvel-presets" };
    const juce::File& root = presets.root;
    KWCorvelAudioProcessor processor;
    EditorProbe editor { processor };
    FakeDesktopServices* desktop = nullptr;
};
