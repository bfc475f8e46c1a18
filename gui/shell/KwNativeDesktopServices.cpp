/*
 * Runs each dialog as an asynchronous juce::FileChooser held in a member, because the chooser has
 * to live until its callback has run. A cancelled dialog still calls done, with an empty File, so
 * callers must check for that. The other services pass straight through to juce::File or
 * KwPlatform.
 */
#include "gui/shell/KwNativeDesktopServices.h"

#include "base/KwPlatform.h"

KwNativeDesktopServices::~KwNativeDesktopServices() = default;

void KwNativeDesktopServices::chooseFileToSave (const juce::String& title, const juce::File& start,
                                                const juce::String& filePattern, juce::Component* parent,
                                                FileCallback done)
{
    // Assigning a new chooser destroys the previous one, so at most one save dialog is held at a
    // time.
    saveChooser = std::make_unique<juce::FileChooser> (title, start, filePattern, true, false, parent);
    saveChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting,
                              [done] (const juce::FileChooser& chooser) { done (chooser.getResult()); });
}

void KwNativeDesktopServices::chooseFolder (const juce::String& title, const juce::File& start, FileCallback done)
{
    // A separate member keeps a folder request from ending a save dialog that is still open.
    folderChooser = std::make_unique<juce::FileChooser> (title, start, "*", true, false, nullptr);
    folderChooser->launchAsync (juce::FileBrowserComponent::canSelectDirectories,
                                [done] (const juce::FileChooser& chooser) { done (chooser.getResult()); });
}

bool KwNativeDesktopServices::canWriteInto (const juce::File& folder)
{
    return folder.hasWriteAccess();
}

bool KwNativeDesktopServices::openFolder (const juce::File& folder)
{
    return KwPlatform::openFolderInFileBrowser (folder);
}

void KwNativeDesktopServices::openWebPage (const juce::URL& address)
{
    KwPlatform::openWebPage (address);
}
