#pragma once

// The module's settings file, where the module reads it in this process, made to hold the
// editor's largest size for a while: 3820 x 2304 at scale 4, as a user who once sized the editor
// to its largest leaves it. On Linux that is ~/.config/KW-Plugins/KW-Corvel free.ini, HOME being
// the host's own folder (HostHomeFolder), which goes with the run; on Windows
// %APPDATA%\KW-Plugins\KW-Corvel free.ini, in the build's Wine prefix, where the file that was
// there before is put back afterwards (or the file removed, when there was none).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#if defined(_WIN32)
 #include <windows.h>
 #include <shlobj.h>
#endif

class LargestEditorSizeSettings
{
public:
    /** Writes the file; written() tells whether it could. */
    LargestEditorSizeSettings()
    {
        file = settingsFile();
        if (file.empty())
            return;

       #if defined(_WIN32)
        previous = read();
       #endif
        std::error_code ignored;
        std::filesystem::create_directories (file.parent_path(), ignored);
        std::ofstream out (file, std::ios::binary | std::ios::trunc);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n"
               "<PROPERTIES>\n"
               "  <VALUE name=\"window_width\" val=\"3820\"/>\n"
               "  <VALUE name=\"window_height\" val=\"2304\"/>\n"
               "  <VALUE name=\"window_scalefactor\" val=\"4.0\"/>\n"
               "</PROPERTIES>\n";
        out.close();
        isWritten = static_cast<bool> (out);
    }

    ~LargestEditorSizeSettings()
    {
       #if defined(_WIN32)
        if (file.empty())
            return;
        std::error_code ignored;
        if (previous.has_value())
            std::ofstream (file, std::ios::binary | std::ios::trunc) << *previous;
        else
            std::filesystem::remove (file, ignored);
       #endif
    }

    LargestEditorSizeSettings (const LargestEditorSizeSettings&) = delete;
    LargestEditorSizeSettings& operator= (const LargestEditorSizeSettings&) = delete;

    bool written() const { return isWritten; }
    std::string where() const { return file.u8string(); }

    /** Whether the file holds the largest size still, as the user left it. */
    bool holdsTheLargestSize() const
    {
        return number ("window_width") == 3820.0 && number ("window_height") == 2304.0 && number ("window_scalefactor") == 4.0;
    }

    /** What the file holds now, for the log: "3820 x 2304 at scale 4.0". */
    std::string stored() const
    {
        return valueOf ("window_width") + " x " + valueOf ("window_height") + " at scale " + valueOf ("window_scalefactor");
    }

private:
    static std::filesystem::path settingsFile()
    {
       #if defined(_WIN32)
        wchar_t folder[MAX_PATH] {};
        if (FAILED (SHGetFolderPathW (nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
            return {};
        return std::filesystem::path (folder) / L"KW-Plugins" / L"KW-Corvel free.ini";
       #else
        const char* home = std::getenv ("HOME");
        if (home == nullptr || *home == '\0')
            return {};
        return std::filesystem::path (home) / ".config" / "KW-Plugins" / "KW-Corvel free.ini";
       #endif
    }

    std::optional<std::string> read() const
    {
        std::ifstream in (file, std::ios::binary);
        if (! in)
            return std::nullopt;
        return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>());
    }

    /** The text of a key's value as JUCE's properties file writes it, name before val. */
    std::string valueOf (const std::string& key) const
    {
        const auto text = read().value_or ("");
        const auto entry = text.find ("name=\"" + key + "\"");
        const auto start = entry == std::string::npos ? entry : text.find ("val=\"", entry);
        const auto end = start == std::string::npos ? start : text.find ('"', start + 5);
        return end == std::string::npos ? "<missing>" : text.substr (start + 5, end - start - 5);
    }

    std::optional<double> number (const std::string& key) const
    {
        std::istringstream in (valueOf (key));
        in.imbue (std::locale::classic());
        double value = 0.0;
        if (! (in >> value))
            return std::nullopt;
        return value;
    }

    std::filesystem::path file;
    std::optional<std::string> previous;
    bool isWritten = false;
};
