/*
 * Checks opening a folder in the file browser and comparing directories by identity, using real
 * files in a temporary folder. The opener tests point the process's PATH at a folder of their own
 * for the one call and restore it before asserting.
 */
#include "base/KwPlatform.h"
#include "tests/support/MessagePump.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
class PlatformTest : public testing::Test
{
protected:
    TempFolder temp { "kwcorvel-platform" };
    const juce::File& root = temp.root;
};
} // namespace

#if JUCE_LINUX || JUCE_BSD
TEST_F (PlatformTest, TheFolderReachesTheOpenerAsOneArgumentWithoutAShell)
{
    // A stand-in opener on the search path that records its arguments, one per line.
    const auto bin = root.getChildFile ("bin");
    bin.createDirectory();
    const auto record = root.getChildFile ("arguments.txt");
    const auto opener = bin.getChildFile ("xdg-open");
    // The record is written under another name and then moved, so once it exists it is complete,
    // which the wait below relies on. The script sets its own PATH because the test's holds only
    // bin, where mv would not be found.
    opener.replaceWithText ("#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + record.getFullPathName()
                            + ".part\"\nmv \"" + record.getFullPathName() + ".part\" \"" + record.getFullPathName() + "\"\n",
                            false, false, "\n");
    ASSERT_TRUE (opener.setExecutePermission (true));

    const auto marker = root.getChildFile ("pwned");
    // A shell would run one of these touch commands and create the marker, and splitting at blanks
    // would put several lines in the record. The marker's path brings slashes into the name, so
    // this is a chain of nested folders.
    const auto folder = root.getChildFile ("it's \"$(touch " + marker.getFullPathName() + ")\" `touch "
                                           + marker.getFullPathName() + "`; touch " + marker.getFullPathName());
    ASSERT_TRUE (folder.createDirectory().wasOk());

    EXPECT_EQ (KwPlatform::folderOpenCommand (folder), juce::StringArray ("xdg-open", folder.getFullPathName()));

    // A failed ASSERT leaves the test at once, so the result is kept and checked only after PATH
    // is back.
    const auto previousPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    ::setenv ("PATH", bin.getFullPathName().toRawUTF8(), 1);
    const bool started = KwPlatform::openFolderInFileBrowser (folder);
    ::setenv ("PATH", previousPath.toRawUTF8(), 1);

    ASSERT_TRUE (started);
    // The opener runs as a process of its own and may finish after the call returns.
    ASSERT_TRUE (MessagePump::runUntil ([&] { return record.existsAsFile(); }, 5000));

    EXPECT_EQ (record.loadFileAsString(), folder.getFullPathName() + "\n");
    EXPECT_FALSE (marker.exists());
}

TEST_F (PlatformTest, NothingStartsForAFileAMissingFolderOrAMissingOpener)
{
    const auto file = root.getChildFile ("file.txt");
    file.replaceWithText ("x");

    EXPECT_FALSE (KwPlatform::openFolderInFileBrowser (file));
    EXPECT_FALSE (KwPlatform::openFolderInFileBrowser (root.getChildFile ("gone")));

    // This folder is never created, so the search finds no opener although root itself is a valid
    // folder.
    const auto previousPath = juce::SystemStats::getEnvironmentVariable ("PATH", {});
    ::setenv ("PATH", root.getChildFile ("empty-bin").getFullPathName().toRawUTF8(), 1);
    const bool started = KwPlatform::openFolderInFileBrowser (root);
    ::setenv ("PATH", previousPath.toRawUTF8(), 1);
    EXPECT_FALSE (started);
}
#endif

TEST_F (PlatformTest, DirectoryIdentityFollowsLinks)
{
    const auto a = root.getChildFile ("a");
    const auto b = root.getChildFile ("b");
    a.createDirectory();
    b.createDirectory();

    EXPECT_FALSE (KwPlatform::directoryIdentity (a).isEmpty());
    EXPECT_NE (KwPlatform::directoryIdentity (a), KwPlatform::directoryIdentity (b));
    EXPECT_EQ (KwPlatform::directoryIdentity (a), KwPlatform::directoryIdentity (root.getChildFile ("b/../a")));
    // Two missing folders would both give an empty identity, so equal identities mean the same
    // directory only when they are not empty.
    EXPECT_TRUE (KwPlatform::directoryIdentity (root.getChildFile ("gone")).isEmpty());

#if ! JUCE_WINDOWS
    const auto link = root.getChildFile ("link");
    ASSERT_TRUE (a.createSymbolicLink (link, true));
    EXPECT_EQ (KwPlatform::directoryIdentity (link), KwPlatform::directoryIdentity (a));
#endif
}
