#pragma once

#include <clocale>
#include <cstdlib>
#include <gtest/gtest.h>
#include <locale>
#include <stdexcept>
#include <string>

/** Switches the process to a locale whose decimal separator is a comma: the C library's, as GTK
    hosts do from the user's environment, and the C++ global locale, as some hosts and plug-ins
    do with std::locale::global; restores both. */
class DecimalCommaLocale
{
public:
    static constexpr const char* name = "de_DE.UTF-8";

    DecimalCommaLocale()
        : previousC (std::setlocale (LC_ALL, nullptr)), previousCpp (std::locale())
    {
        if (std::setlocale (LC_ALL, name) == nullptr)
            return;

        try
        {
            std::locale::global (std::locale (name));
        }
        catch (const std::runtime_error&)
        {
            std::setlocale (LC_ALL, previousC.c_str());
            return;
        }

        switched = std::localeconv()->decimal_point[0] == ','
                   && std::use_facet<std::numpunct<char>> (std::locale()).decimal_point() == ',';
    }

    ~DecimalCommaLocale()
    {
        std::locale::global (previousCpp);
        std::setlocale (LC_ALL, previousC.c_str());
    }

    bool isActive() const { return switched; }

    DecimalCommaLocale (const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator= (const DecimalCommaLocale&) = delete;

private:
    std::string previousC;
    std::locale previousCpp;
    bool switched = false;
};

/** Makes a decimal-comma locale current for the rest of the test: where the machine has none, the
    test fails in CI, which must have one, and is skipped elsewhere. */
#define KW_SWITCH_TO_DECIMAL_COMMA(localeGuard)                                                             \
    DecimalCommaLocale localeGuard;                                                                         \
    if (! localeGuard.isActive())                                                                           \
    {                                                                                                       \
        if (std::getenv ("CI") != nullptr)                                                                  \
            FAIL() << "cannot switch to " << DecimalCommaLocale::name << ": generate it with locale-gen";    \
        GTEST_SKIP() << DecimalCommaLocale::name << " is not installed";                                    \
    }
