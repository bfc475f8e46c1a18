#include "base/KwPlatform.h"

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <cerrno>
 #include <fcntl.h>
 #include <sys/stat.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

#include <string>
#include <vector>

namespace
{
#if JUCE_LINUX || JUCE_BSD
// The program's full path from the PATH search list; relative entries are never used.
std::string findExecutable (const juce::String& name)
{
    const auto searchList = juce::SystemStats::getEnvironmentVariable ("PATH", "/usr/local/bin:/usr/bin:/bin");

    for (const auto& entry : juce::StringArray::fromTokens (searchList, ":", {}))
    {
        if (! juce::File::isAbsolutePath (entry))
            continue;

        const auto candidate = juce::File (entry).getChildFile (name).getFullPathName().toStdString();
        if (::access (candidate.c_str(), X_OK) == 0)
            return candidate;
    }

    return {};
}

// Starts a program detached from the host: an intermediate child starts it and exits at once,
// so the program belongs to init and never stays behind as a zombie of the host. Everything
// is prepared before forking; between fork and exec only async-signal-safe calls are made,
// as the host has threads of its own.
bool launchDetached (const juce::StringArray& command)
{
    const auto program = findExecutable (command[0]);
    if (program.empty())
        return false;

    std::vector<std::string> arguments;
    arguments.push_back (program);
    for (int i = 1; i < command.size(); ++i)
        arguments.push_back (command[i].toStdString());

    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back (argument.data());
    argv.push_back (nullptr);

    const pid_t child = ::fork();
    if (child < 0)
        return false;

    if (child == 0)
    {
        const pid_t grandchild = ::fork();

        if (grandchild == 0)
        {
            ::setsid();

            const int devNull = ::open ("/dev/null", O_RDWR);
            if (devNull >= 0)
            {
                ::dup2 (devNull, STDIN_FILENO);
                ::dup2 (devNull, STDOUT_FILENO);
                ::dup2 (devNull, STDERR_FILENO);
            }

            ::execv (argv[0], argv.data());
            ::_exit (127);
        }

        ::_exit (grandchild < 0 ? 1 : 0);
    }

    int status = 0;
    while (::waitpid (child, &status, 0) < 0)
        if (errno != EINTR)
            return false;

    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
#endif
} // namespace

juce::StringArray KwPlatform::folderOpenCommand (const juce::File& folder)
{
    return { "xdg-open", folder.getFullPathName() };
}

bool KwPlatform::openFolderInFileBrowser (const juce::File& folder)
{
    if (! folder.isDirectory())
        return false;

#if JUCE_LINUX || JUCE_BSD
    // JUCE's own opener builds a /bin/sh command line out of the path here.
    return launchDetached (folderOpenCommand (folder));
#else
    // Elsewhere JUCE hands the path to the system's document opener (ShellExecute, NSWorkspace)
    // as one argument, without a command shell.
    return folder.startAsProcess();
#endif
}

bool KwPlatform::openWebPage (const juce::URL& address)
{
#if JUCE_LINUX || JUCE_BSD
    return launchDetached ({ "xdg-open", address.toString (true) });
#else
    return address.launchInDefaultBrowser();
#endif
}

juce::String KwPlatform::directoryIdentity (const juce::File& folder)
{
#if JUCE_WINDOWS
    const auto handle = ::CreateFileW (folder.getFullPathName().toWideCharPointer(), 0,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};

    BY_HANDLE_FILE_INFORMATION info {};
    const bool known = ::GetFileInformationByHandle (handle, &info) != 0;
    ::CloseHandle (handle);

    if (! known)
        return {};

    return juce::String::toHexString ((juce::int64) info.dwVolumeSerialNumber) + ":"
         + juce::String::toHexString ((juce::int64) info.nFileIndexHigh) + ":"
         + juce::String::toHexString ((juce::int64) info.nFileIndexLow);
#else
    struct stat info {};
    if (::stat (folder.getFullPathName().toRawUTF8(), &info) != 0)
        return {};

    return juce::String::toHexString ((juce::int64) info.st_dev) + ":" + juce::String::toHexString ((juce::int64) info.st_ino);
#endif
}
