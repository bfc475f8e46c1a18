#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** The settings that belong to the user rather than to a project: preset folders, window
    size and scale, the resize corner and two stored switches, kept in one per-user file. */
class PluginSettingState
{
public:
    PluginSettingState();
    virtual ~PluginSettingState();

    virtual void setPresetLocation (const juce::String& folderPath);
    virtual void setPresetPath (const juce::String& path);
    virtual void setPresetName (const juce::String& name);

    void setCurrentPresetPath (const juce::String& path);
    juce::String getPresetPath() const;
    juce::String getCurrentPresetPath() const;

    /** Reads every key from the settings file (missing keys take their defaults). */
    void loadSettings();
    /** Writes every key into the settings file and saves it at once when anything changed. */
    void saveSettings();

    struct WindowSize { int width = 0, height = 0; };
    WindowSize getWindowSize() const;
    void setWindowSize (int width, int height);
    void setWindowScaleFactor (float scale);
    /** A size the user gave the editor: its width, height and scale stored together, so the
        file always tells one size, and saved at once where any of them changed. */
    void setWindowSizeAndScale (int width, int height, float scale);
    void setResizeRightCorner (bool shouldUseRightCorner);

    /** Where the settings file lives: the platform's per-user configuration folder. */
    static juce::File getSettingsFile();
    /** The root of the default preset folders. */
    static juce::File getDocumentsFolder();
    /** Redirects the settings file and the documents folder, e.g. into a temporary folder
        for tests; an empty File restores the platform's location. */
    static void overrideLocations (const juce::File& settingsFile, const juce::File& documentsFolder);

    static constexpr float minScale = 0.4f;
    static constexpr float maxScale = 8.0f;

    juce::Value presetName;
    juce::String modPresetLocation;
    bool openGlEnabled = false;
    int skinMode = 1;
    // Declared first: the constructor initialises windowSize from it.
    const WindowSize defaultWindowSize { 1140, 650 };
    WindowSize windowSize;
    float windowScale = 1.0f;
    bool resizeRightCorner = true;
    juce::Value presetLocation;

private:
    juce::PropertiesFile* openFile();
    juce::String defaultPresetLocation() const;

    std::unique_ptr<juce::PropertiesFile> properties;
    juce::String presetPath, currentPresetPath;
    juce::CriticalSection pathLock;

    JUCE_DECLARE_NON_COPYABLE (PluginSettingState)
};
