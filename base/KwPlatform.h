#pragma once

#include <juce_core/juce_core.h>

/** What the editor needs of the operating system beyond JUCE. A path is always handed to
    another program as one argument of its own, never through a command shell, so no folder
    name can change what runs. */
class KwPlatform
{
public:
    /** Shows an existing folder in the system's file browser. Returns false, starting nothing,
        when it is not a folder or no file browser could be started. */
    static bool openFolderInFileBrowser (const juce::File& folder);

    /** Opens a web address in the system's web browser; false when nothing was started. */
    static bool openWebPage (const juce::URL& address);

    /** The program and its arguments that open a folder on Linux and BSD: the desktop's opener
        followed by the folder's full path as a single argument. */
    static juce::StringArray folderOpenCommand (const juce::File& folder);

    /** Names a directory the same way whichever path or link leads to it (device and file
        number), so a folder scan can tell when a link has brought it back to a folder it is
        already inside. Empty when the system cannot tell. */
    static juce::String directoryIdentity (const juce::File& folder);

private:
    KwPlatform() = delete;
};
