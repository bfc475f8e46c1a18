#pragma once

// A home folder of the run's own. A module keeps its settings in the user's configuration
// folder, which JUCE finds on Linux through HOME (~/.config), and what the run starts (the
// desktop's settings tool that JUCE asks for the colour scheme, say) writes under HOME too, so a
// run in the real home would read and write the user's own files. On Windows there is nothing
// to do: under Wine the module reads and writes the build's own prefix.

#if ! defined(_WIN32)
 #include <cstdio>
 #include <cstdlib>
 #include <filesystem>
 #include <string>
 #include <system_error>
#endif

class HostHomeFolder
{
public:
    /** Makes a new, empty folder under $TMPDIR (or /tmp) and points HOME and XDG_CONFIG_HOME into
        it; a run that cannot have one ends here, before any module is loaded. */
    HostHomeFolder()
    {
#if ! defined(_WIN32)
        const char* temp = std::getenv ("TMPDIR");
        std::string pattern = std::string (temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/kw-host-home-XXXXXX";
        if (mkdtemp (pattern.data()) == nullptr)
        {
            std::perror (("no home folder of the host's own at " + pattern).c_str());
            std::exit (1);
        }
        folder = pattern;

        // libX11 finds the display's authority in the home folder when nothing names it: the
        // caller's display must stay reachable.
        if (const char* home = std::getenv ("HOME"); home != nullptr && std::getenv ("XAUTHORITY") == nullptr)
            setenv ("XAUTHORITY", (std::string (home) + "/.Xauthority").c_str(), 1);

        setenv ("HOME", folder.c_str(), 1);
        setenv ("XDG_CONFIG_HOME", (folder + "/.config").c_str(), 1);
#endif
    }

    /** Removes the folder with everything the run left in it. */
    ~HostHomeFolder()
    {
#if ! defined(_WIN32)
        std::error_code ignored;
        std::filesystem::remove_all (folder, ignored);
#endif
    }

    HostHomeFolder (const HostHomeFolder&) = delete;
    HostHomeFolder& operator= (const HostHomeFolder&) = delete;

#if ! defined(_WIN32)
    /** The folder HOME names for the run. */
    const std::string& path() const { return folder; }

private:
    std::string folder;
#endif
};
