/*
 * Keeps the user's settings in memory and mirrors them in one properties file that is opened on
 * first use. loadSettings copies the file into the members and saveSettings writes them all back;
 * several setters save at once when their value changes. The file and documents locations go
 * through two process-wide overrides, which must be set before an instance is built to affect all
 * its paths. The two preset paths stay in memory only and have their own lock.
 */
#include "core/PluginSettingState.h"

#include "base/NumberText.h"
#include "base/StateXmlReader.h"

#include <cmath>

namespace
{
// A static inside a function is built on first call, so it is ready whatever the start-up order.
// All instances share it, and an empty File means no redirection.
juce::File& settingsFileOverride()
{
    static juce::File file;
    return file;
}

juce::File& documentsFolderOverride()
{
    static juce::File folder;
    return folder;
}

juce::PropertiesFile::Options storageOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "KW-Corvel free";
    options.filenameSuffix = "ini";
    options.folderName = "KW-Plugins";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = false;
    options.ignoreCaseOfKeyNames = false;
    options.doNotSave = false;
    // Changed values would be written after three seconds anyway; saveSettings does not wait for
    // that.
    options.millisecondsBeforeSaving = 3000;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    return options;
}

// Infinity and NaN become 1, since limiting alone would let NaN through. Finite values are held to
// the limits: 0.1 becomes 0.4 and 20 becomes 8.
float clampScale (double scale)
{
    if (! std::isfinite (scale))
        return 1.0f;

    return static_cast<float> (juce::jlimit (static_cast<double> (PluginSettingState::minScale),
                                             static_cast<double> (PluginSettingState::maxScale), scale));
}
} // namespace

// The modulation preset folder is fixed here from the documents folder of the moment, while
// presetLocation stays empty until loadSettings or a setter fills it.
PluginSettingState::PluginSettingState()
    : modPresetLocation (getDocumentsFolder().getChildFile ("KW-Plugins/KW-Strand").getFullPathName()),
      windowSize (defaultWindowSize)
{
}

PluginSettingState::~PluginSettingState() = default;

juce::File PluginSettingState::getSettingsFile()
{
    if (settingsFileOverride() != juce::File())
        return settingsFileOverride();

    const auto options = storageOptions();
#if JUCE_LINUX || JUCE_BSD
    // Per-user configuration belongs under ~/.config on Linux, not loose in the home folder.
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
        .getChildFile (options.folderName)
        .getChildFile (options.applicationName + "." + options.filenameSuffix);
#else
    return options.getDefaultFile();
#endif
}

juce::File PluginSettingState::getDocumentsFolder()
{
    if (documentsFolderOverride() != juce::File())
        return documentsFolderOverride();

    return juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
}

void PluginSettingState::overrideLocations (const juce::File& settingsFile, const juce::File& documentsFolder)
{
    settingsFileOverride() = settingsFile;
    documentsFolderOverride() = documentsFolder;
}

juce::String PluginSettingState::defaultPresetLocation() const
{
    return getDocumentsFolder().getChildFile ("KW-Plugins/KW-Corvel free").getFullPathName();
}

// The opened file is kept for the object's life, so a later change of the overrides does not move
// it. Callers must handle null.
juce::PropertiesFile* PluginSettingState::openFile()
{
    if (properties == nullptr)
    {
        const auto file = getSettingsFile();
        // A folder at that path cannot hold settings. Nothing is cached in this case, so the next
        // call tries again; meanwhile loading keeps the current members and saving does nothing.
        if (file.isDirectory())
            return nullptr;

        properties = std::make_unique<juce::PropertiesFile> (file, storageOptions());
    }

    return properties.get();
}

void PluginSettingState::loadSettings()
{
    auto* file = openFile();
    if (file == nullptr)
        return;

    auto location = file->getValue ("presetLocation", defaultPresetLocation());
    // getValue falls back only when the key is missing, so a key stored with empty text needs this
    // second check.
    presetLocation = location.isNotEmpty() ? location : defaultPresetLocation();
    openGlEnabled = file->getBoolValue ("openglonoff", false);

    const int width = file->getIntValue ("window_width", defaultWindowSize.width);
    const int height = file->getIntValue ("window_height", defaultWindowSize.height);
    // A scale that a decimal-comma locale once wrote as "1,25" reads as 1.25, not 1; a text that
    // is no number even so (a grouped "1.234,5", "1,2,3", a word) leaves the default.
    const auto scaleText = StateXmlReader::withDecimalPoint (file->getValue ("window_scalefactor", "1"));
    windowScale = clampScale (StateXmlReader::numberFromText (scaleText).value_or (1.0));
    resizeRightCorner = file->getBoolValue ("resize_rightcorner", true);

    if (width != windowSize.width)
        windowSize = { width, height };

    // The current member serves as the default, so a missing key keeps the folder chosen at
    // construction or set since.
    modPresetLocation = file->getValue ("presetLocation_mod", modPresetLocation);
    skinMode = file->getIntValue ("skinmode", 0);
}

void PluginSettingState::saveSettings()
{
    auto* file = openFile();
    if (file == nullptr)
        return;

    // A width below 1 replaces the whole pair, so a default width is not combined with a foreign
    // height.
    const auto size = windowSize.width >= 1 ? windowSize : defaultWindowSize;

    file->setValue ("presetLocation", presetLocation.getValue());
    file->setValue ("presetLocation_mod", modPresetLocation);
    file->setValue ("openglonoff", openGlEnabled);
    file->setValue ("window_width", size.width);
    file->setValue ("window_height", size.height);
    // The setters keep the scale as given, so the limits are applied on writing: a scale of 10
    // stays 10 in memory but is stored as 8.
    file->setValue ("window_scalefactor", exactNumberText (static_cast<double> (clampScale (windowScale))));
    file->setValue ("resize_rightcorner", resizeRightCorner);
    file->setValue ("skinmode", skinMode);
    file->saveIfNeeded();
}

void PluginSettingState::setPresetLocation (const juce::String& folderPath)
{
    presetLocation = folderPath;
    saveSettings();
}

void PluginSettingState::setPresetPath (const juce::String& path)
{
    // The lock lets one thread copy a path while another assigns it; the getters return copies, so
    // nothing refers to the string after the lock is released.
    const juce::ScopedLock scope (pathLock);
    presetPath = path;
}

void PluginSettingState::setCurrentPresetPath (const juce::String& path)
{
    const juce::ScopedLock scope (pathLock);
    currentPresetPath = path;
}

juce::String PluginSettingState::getPresetPath() const
{
    const juce::ScopedLock scope (pathLock);
    return presetPath;
}

juce::String PluginSettingState::getCurrentPresetPath() const
{
    const juce::ScopedLock scope (pathLock);
    return currentPresetPath;
}

void PluginSettingState::setPresetName (const juce::String& name)
{
    presetName = name;
}

PluginSettingState::WindowSize PluginSettingState::getWindowSize() const
{
    return windowSize.width > 0 ? windowSize : defaultWindowSize;
}

// Changes memory only; the size reaches the file with the next saveSettings call.
void PluginSettingState::setWindowSize (int width, int height)
{
    if (width != windowSize.width)
        windowSize = { width, height };
}

void PluginSettingState::setWindowScaleFactor (float scale)
{
    // Saving only on a real change spares the file access when the same scale is set repeatedly.
    if (scale != windowScale)
    {
        windowScale = scale;
        saveSettings();
    }
}

void PluginSettingState::setWindowSizeAndScale (int width, int height, float scale)
{
    // All three members are assigned before the single save, so the file does not receive a new
    // size with an old scale.
    if (width != windowSize.width || height != windowSize.height || scale != windowScale)
    {
        windowSize = { width, height };
        windowScale = scale;
        saveSettings();
    }
}

void PluginSettingState::setResizeRightCorner (bool shouldUseRightCorner)
{
    if (shouldUseRightCorner != resizeRightCorner)
    {
        resizeRightCorner = shouldUseRightCorner;
        saveSettings();
    }
}
