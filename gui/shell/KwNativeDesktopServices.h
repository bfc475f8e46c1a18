#pragma once

#include "gui/controls/KwDesktopServices.h"

/** The desktop services of a running plug-in: the operating system's own dialogs, the file
    system's write permissions and the system's file browser and web browser. A dialog still
    open when this object goes ends without calling back. */
class KwNativeDesktopServices : public KwDesktopServices
{
public:
    KwNativeDesktopServices() = default;
    ~KwNativeDesktopServices() override;

    void chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& filePattern,
                           juce::Component* parent,
                           FileCallback done) override;
    void chooseFolder (const juce::String& title, const juce::File& start, FileCallback done) override;
    bool canWriteInto (const juce::File& folder) override;
    bool openFolder (const juce::File& folder) override;
    void openWebPage (const juce::URL& address) override;

private:
    std::unique_ptr<juce::FileChooser> saveChooser, folderChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KwNativeDesktopServices)
};
