#pragma once

// The module's settings file, where the module reads it in this process, made to hold an editor
// size for a while: by default the largest, 3820 x 2304 at scale 4, as a user who once sized the
// editor to its largest leaves it. On Linux that is ~/.config/KW-Plugins/KW-Corvel free.ini, HOME being
// the host's own folder (HostHomeFolder), which goes with the run; on Windows
// %APPDATA%\KW-Plugins\KW-Corvel free.ini, in the build's Wine prefix, where the file that was
// there before is put back afterwards (or the file removed, when there was none).

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>

#if defined(_WIN32)
 #include <windows.h>
 #include <shlobj.h>
#endif

class EditorSizeSettingsFile
{
public:
    /** Writes the file with a window size and the scale's text; written() tells whether it could. */
    explicit EditorSizeSettingsFile (int width = 3820, int height = 2304, const std::string& scale = "4.0")
        : writtenWidth (width), writtenHeight (height), writtenScale (scale)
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
        out.imbue (std::locale::classic());
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n"
               "<PROPERTIES>\n"
               "  <VALUE name=\"window_width\" val=\"" << width << "\"/>\n"
               "  <VALUE name=\"window_height\" val=\"" << height << "\"/>\n"
               "  <VALUE name=\"window_scalefactor\" val=\"" << scale << "\"/>\n"
               "</PROPERTIES>\n";
        out.close();
        isWritten = static_cast<bool> (out);
    }

    ~EditorSizeSettingsFile()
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

    EditorSizeSettingsFile (const EditorSizeSettingsFile&) = delete;
    EditorSizeSettingsFile& operator= (const EditorSizeSettingsFile&) = delete;

    bool written() const { return isWritten; }
    std::string where() const { return file.u8string(); }

    /** Whether the file holds the size it was written with still, as the user left it. */
    bool holdsTheWrittenSize() const
    {
        return valueOf ("window_width") == std::to_string (writtenWidth) && valueOf ("window_height") == std::to_string (writtenHeight)
               && number (valueOf ("window_scalefactor")) == number (writtenScale);
    }

    /** Whether the file tells one size, the given one: its width and height, at the scale its
        width gives (width / 955, as the module's 32-bit float). */
    bool holdsOneSize (std::pair<int, int> size) const
    {
        const auto scale = number (valueOf ("window_scalefactor"));
        const auto expected = static_cast<double> (static_cast<float> (size.first) / 955.0f);
        return valueOf ("window_width") == std::to_string (size.first) && valueOf ("window_height") == std::to_string (size.second)
               && scale.has_value() && std::abs (*scale - expected) < 1.0e-6;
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

    static std::optional<double> number (const std::string& text)
    {
        std::istringstream in (text);
        in.imbue (std::locale::classic());
        double value = 0.0;
        if (! (in >> value))
            return std::nullopt;
        return value;
    }

    const int writtenWidth, writtenHeight;
    const std::string writtenScale;
    std::filesystem::path file;
    std::optional<std::string> previous;
    bool isWritten = false;
};

/** Whether an editor size keeps the editor's aspect, 955 : 576, within its rounding. */
inline bool keepsEditorAspect (std::pair<int, int> size)
{
    return size.second > 0 && std::abs (static_cast<double> (size.first) / size.second - 955.0 / 576.0) < 0.01;
}

/** Whether a size is the largest of the editor's aspect within an area: within it, the aspect
    kept, and one side the area's, or a few pixels less where the sizes at the area's side would
    not come back unchanged from the size checks that keep the aspect. */
inline bool isLargestEditorSizeWithin (std::pair<int, int> size, std::pair<int, int> area)
{
    return size.first <= area.first && size.second <= area.second && keepsEditorAspect (size)
           && (size.first >= area.first - 4 || size.second >= area.second - 3);
}
