#pragma once

#include <clocale>
#include <locale>
#include <optional>
#include <stdexcept>
#include <string>

/** Makes a locale the C++ global locale for its lifetime, as a host or another plug-in in the
    process may with std::locale::global, and puts back the one before. The C library's locale
    stays as it was. */
class ScopedCppGlobalLocale
{
public:
    explicit ScopedCppGlobalLocale (const std::locale& locale)
        : previousC (std::setlocale (LC_ALL, nullptr)), previousCpp (std::locale::global (locale))
    {
        // std::locale::global sets the C library's locale too when the new one has a name.
        std::setlocale (LC_ALL, previousC.c_str());
    }

    ~ScopedCppGlobalLocale()
    {
        std::locale::global (previousCpp);
        std::setlocale (LC_ALL, previousC.c_str());
    }

    /** The locale of that name, or nothing where the machine has none. */
    static std::optional<std::locale> named (const char* name)
    {
        try
        {
            return std::locale (name);
        }
        catch (const std::runtime_error&)
        {
            return std::nullopt;
        }
    }

    ScopedCppGlobalLocale (const ScopedCppGlobalLocale&) = delete;
    ScopedCppGlobalLocale& operator= (const ScopedCppGlobalLocale&) = delete;

private:
    std::string previousC;
    std::locale previousCpp;
};
