#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Everything the editor asks of the desktop around it: file and folder dialogs, whether a
    folder may be written, and opening a folder or a web page. The editor holds one; tests give
    it a stand-in, so no native dialog opens and write access can be refused even where the
    tests run with every permission. */
class KwDesktopServices
{
public:
    virtual ~KwDesktopServices() = default;

    using FileCallback = std::function<void (const juce::File&)>;

    /** Asks for a file to save to, starting at start and showing the files that match
        filePattern ("*" for every file); done receives the chosen file, or an empty File when
        the dialog was cancelled. Asking again replaces a dialog still open. */
    virtual void chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& filePattern,
                                   juce::Component* parent, FileCallback done) = 0;

    /** Asks for a folder, starting at start; done receives the chosen folder, or an empty File
        when the dialog was cancelled. Asking again replaces a dialog still open. */
    virtual void chooseFolder (const juce::String& title, const juce::File& start, FileCallback done) = 0;

    /** Whether new files may be written into the folder. */
    virtual bool canWriteInto (const juce::File& folder) = 0;

    /** Shows an existing folder in the system's file browser; false when nothing was started. */
    virtual bool openFolder (const juce::File& folder) = 0;

    virtual void openWebPage (const juce::URL& address) = 0;
};
