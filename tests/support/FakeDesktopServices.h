#pragma once

#include "gui/controls/KwDesktopServices.h"

/** Desktop services for tests: dialogs answer with what the test sets (or stay pending until
    the test answers), write access can be refused per folder, and opened folders and pages
    are only recorded. */
class FakeDesktopServices : public KwDesktopServices
{
public:
    struct Request
    {
        juce::String title;
        juce::File start;
        juce::Component* parent = nullptr;
        FileCallback done;
        juce::String filePattern;
    };

    void chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& filePattern,
                           juce::Component* parent, FileCallback done) override
    {
        saveRequests.push_back ({ title, start, parent, done, filePattern });
    }

    void chooseFolder (const juce::String& title, const juce::File& start, FileCallback done) override
    {
        folderRequests.push_back ({ title, start, nullptr, done, {} });
    }

    bool canWriteInto (const juce::File& folder) override
    {
        return ! unwritable.contains (folder.getFullPathName());
    }

    bool openFolder (const juce::File& folder) override
    {
        openedFolders.add (folder.getFullPathName());
        return true;
    }

    void openWebPage (const juce::URL& address) override { openedPages.add (address.toString (true)); }

    /** Answers the latest save dialog with a file (an empty File cancels). */
    void answerSave (const juce::File& file)
    {
        auto done = saveRequests.back().done;
        done (file);
    }

    void answerFolder (const juce::File& folder)
    {
        auto done = folderRequests.back().done;
        done (folder);
    }

    std::vector<Request> saveRequests, folderRequests;
    juce::StringArray unwritable, openedFolders, openedPages;
};
