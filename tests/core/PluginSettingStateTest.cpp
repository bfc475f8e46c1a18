/*
 * Checks how the plugin's settings travel between memory and an XML file on disk: defaults,
 * clamping, number parsing, saving and file location. The locations are static, shared by every
 * PluginSettingState, so the fixture points them at a temporary folder before each test and puts
 * the earlier ones back afterwards. Tests plant raw text in the file, load it through a settings
 * object, and read the saved XML directly, so that an error in loading cannot hide one in saving.
 */
#include "core/PluginSettingState.h"
#include "tests/support/DecimalCommaLocale.h"

#include <cstring>
#include <gtest/gtest.h>
#include <new>

class SettingsFile : public testing::Test
{
protected:
    void SetUp() override
    {
        previousFile = PluginSettingState::getSettingsFile();
        previousDocuments = PluginSettingState::getDocumentsFolder();
        folder.createDirectory();
        PluginSettingState::overrideLocations (file, folder.getChildFile ("Docs"));
    }

    // Locations go back first, so the static paths no longer point into the folder when it is
    // deleted.
    void TearDown() override
    {
        PluginSettingState::overrideLocations (previousFile, previousDocuments);
        folder.deleteRecursively();
    }

    // PropertiesFile first loads what the file already holds, so keys not listed here keep their
    // values from an earlier call. The assertion only leaves this helper; the calling test runs on
    // after a failed save.
    void writeFile (std::initializer_list<std::pair<const char*, juce::String>> values)
    {
        juce::PropertiesFile::Options options;
        options.storageFormat = juce::PropertiesFile::storeAsXML;
        juce::PropertiesFile properties (file, options);
        for (const auto& [key, value] : values)
            properties.setValue (key, value);
        ASSERT_TRUE (properties.save());
    }

    std::unique_ptr<juce::XmlElement> readFile() const { return juce::parseXML (file); }

    // The marker returned for an absent key keeps it distinct from a key stored with an empty
    // value.
    static juce::String valueOf (const juce::XmlElement& xml, const char* key)
    {
        for (auto* entry : xml.getChildIterator())
            if (entry->getStringAttribute ("name") == key)
                return entry->getStringAttribute ("val");
        return "<missing>";
    }

    // Only a unique name is picked here; SetUp creates the folder. It must stay declared above
    // file, whose initialiser uses it.
    juce::File folder { juce::File::createTempFile ("settings-test") };
    juce::File file { folder.getChildFile ("cfg/KW-Corvel free.ini") };
    juce::File previousFile, previousDocuments;
};

TEST_F (SettingsFile, FirstStartWritesEveryKeyWithItsDefault)
{
    PluginSettingState settings;
    settings.loadSettings();
    settings.saveSettings();

    auto xml = readFile();
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (valueOf (*xml, "presetLocation"), folder.getChildFile ("Docs/KW-Plugins/KW-Corvel free").getFullPathName());
    EXPECT_EQ (valueOf (*xml, "presetLocation_mod"), folder.getChildFile ("Docs/KW-Plugins/KW-Strand").getFullPathName());
    EXPECT_EQ (valueOf (*xml, "openglonoff"), "0");
    EXPECT_EQ (valueOf (*xml, "window_width"), "1140");
    EXPECT_EQ (valueOf (*xml, "window_height"), "650");
    EXPECT_EQ (valueOf (*xml, "window_scalefactor"), "1.0");
    EXPECT_EQ (valueOf (*xml, "resize_rightcorner"), "1");
    EXPECT_EQ (valueOf (*xml, "skinmode"), "0");
}

TEST_F (SettingsFile, ReadValuesAreClampedAndEmptyFoldersReplaced)
{
    // The range is 0.4 to 8, so 12 loads as 8 and 0.1 as 0.4. NaN has no nearest limit and gives
    // the default 1.
    const std::pair<const char*, float> scales[] { { "12", 8.0f }, { "0.1", 0.4f }, { "1.5", 1.5f }, { "nan", 1.0f } };

    for (const auto& [stored, expected] : scales)
    {
        writeFile ({ { "window_scalefactor", stored }, { "presetLocation", "" }, { "window_width", "900" },
                     { "window_height", "500" } });
        PluginSettingState settings;
        settings.loadSettings();
        EXPECT_FLOAT_EQ (settings.windowScale, expected) << stored;
        EXPECT_EQ (settings.presetLocation.toString(), folder.getChildFile ("Docs/KW-Plugins/KW-Corvel free").getFullPathName());
        EXPECT_EQ (settings.getWindowSize().width, 900);
        EXPECT_EQ (settings.getWindowSize().height, 500);

        settings.saveSettings();
        EXPECT_FLOAT_EQ (static_cast<float> (valueOf (*readFile(), "window_scalefactor").getDoubleValue()), expected);
    }
}

TEST_F (SettingsFile, WindowSizeChangesOnlyWithTheWidthAndScaleSavesAtOnce)
{
    PluginSettingState settings;
    settings.loadSettings();

    // The width still equals the default 1140, so the new height 700 is ignored; with width 1200
    // both values are taken.
    settings.setWindowSize (1140, 700);
    EXPECT_EQ (settings.getWindowSize().height, 650);
    settings.setWindowSize (1200, 700);
    EXPECT_EQ (settings.getWindowSize().height, 700);

    settings.setWindowScaleFactor (2.0f);
    // No saveSettings call comes before this read: setting the scale has to write the file itself,
    // with the width set earlier.
    EXPECT_EQ (valueOf (*readFile(), "window_scalefactor"), "2.0");
    EXPECT_EQ (valueOf (*readFile(), "window_width"), "1200");
}

TEST_F (SettingsFile, FractionalScaleSurvivesARoundTripUnderADecimalComma)
{
    KW_SWITCH_TO_DECIMAL_COMMA (locale);

    PluginSettingState settings;
    settings.loadSettings();
    settings.setWindowScaleFactor (1.25f);
    EXPECT_EQ (valueOf (*readFile(), "window_scalefactor"), "1.25");

    // A second object can know 1.25 only from the file, which proves the reading half under the
    // same locale.
    PluginSettingState reread;
    reread.loadSettings();
    EXPECT_FLOAT_EQ (reread.windowScale, 1.25f);
}

TEST_F (SettingsFile, ScaleReadsAsAPointOrOneCommaNumberAndAnyOtherTextLeavesTheDefault)
{
    // A one-comma number is what a decimal-comma C++ global locale made JUCE write. Any text that
    // is neither that nor a point number is unreadable, grouped numbers too: the default 1 stands.
    const std::pair<const char*, float> cases[] {
        { "1.5", 1.5f },     { "1,5", 1.5f },   { "1,25", 1.25f }, { "1.25", 1.25f }, { " 2.5 ", 2.5f },
        { "3", 3.0f },       { "2,", 2.0f },    { "1.234,5", 1.0f }, { "2,5,1", 1.0f }, { "2.5.1", 1.0f },
        { "abc", 1.0f },     { "", 1.0f },      { "2.5x", 1.0f },  { "3,5 kHz", 1.0f },
    };

    for (const auto& [text, scale] : cases)
    {
        writeFile ({ { "window_scalefactor", text } });
        // A fresh object for each text: in a shared one, the 2 read from "2," could still stand
        // when "1.234,5" should leave 1.
        PluginSettingState settings;
        settings.loadSettings();
        EXPECT_FLOAT_EQ (settings.windowScale, scale) << '"' << text << '"';
    }
}

TEST_F (SettingsFile, ConstructedWindowSizeIsTheDefaultWhateverTheMemoryHeldBefore)
{
    // Memory as a heap allocation may leave it: what construction does not set shows up.
    alignas (PluginSettingState) unsigned char storage[sizeof (PluginSettingState)];
    // A nonzero pattern, so a size left unset cannot pass for a tidy zero.
    std::memset (storage, 0xa5, sizeof (storage));
    auto* settings = new (storage) PluginSettingState();

    EXPECT_EQ (settings->windowSize.width, 1140);
    EXPECT_EQ (settings->windowSize.height, 650);
    settings->loadSettings();
    EXPECT_EQ (settings->windowSize.width, 1140);
    // Placement new has no matching delete, so the destructor is called by hand before the storage
    // goes.
    settings->~PluginSettingState();
}

TEST_F (SettingsFile, UnopenableFileLeavesTheDefaultsAndWritesNothing)
{
    // Also creates the missing cfg parent. A directory at this path can be neither read nor
    // written as a file.
    file.createDirectory(); // a folder where the file should be
    PluginSettingState settings;
    settings.loadSettings();
    settings.setPresetLocation ("/somewhere");
    EXPECT_FLOAT_EQ (settings.windowScale, 1.0f);
    EXPECT_TRUE (file.isDirectory());
}

TEST (SettingsLocation, FollowsThePlatformConventionForPerUserConfiguration)
{
    const auto sandboxFile = PluginSettingState::getSettingsFile();
    const auto sandboxDocuments = PluginSettingState::getDocumentsFolder();
    // Empty locations lift the override, so the next call gives the real per-user path. Only the
    // path is asked for; no settings are loaded or saved meanwhile.
    PluginSettingState::overrideLocations ({}, {});
    const auto file = PluginSettingState::getSettingsFile();
    // Restored ahead of the checks, so later tests keep their redirected locations whatever the
    // outcome here.
    PluginSettingState::overrideLocations (sandboxFile, sandboxDocuments);

    EXPECT_EQ (file.getFileName(), "KW-Corvel free.ini");
    EXPECT_EQ (file.getParentDirectory().getFileName(), "KW-Plugins");
#if JUCE_LINUX
    EXPECT_EQ (file.getParentDirectory().getParentDirectory().getFileName(), ".config");
#endif
}
