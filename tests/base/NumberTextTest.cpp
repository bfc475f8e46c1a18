#include "base/NumberText.h"
#include "base/StateXmlReader.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

namespace
{
struct TextCase
{
    double value;
    const char* text;
};

// What "%g" writes in the C locale, which stored texts and value texts have always shown.
const TextCase textCases[] {
    { 0.0, "0" },          { -0.0, "-0" },         { 0.5, "0.5" },          { 0.25, "0.25" },
    { 12.000000178, "12" }, { 0.1000000015, "0.1" }, { 115.3, "115.3" },     { -0.2, "-0.2" },
    { 1.0 / 3.0, "0.333333" }, { 123456.7, "123457" }, { 1234567.0, "1.23457e+06" }, { 0.00001, "1e-05" },
};

struct ReadCase
{
    const char* text;
    std::optional<double> value;
};

const ReadCase readCases[] {
    { "0.25", 0.25 },    { " 0.37 ", 0.37 },  { "+0.61", 0.61 }, { "-1.5", -1.5 }, { "1e-05", 0.00001 },
    { ".5", 0.5 },       { "3", 3.0 },        { "0,25", {} },    { "0.5x", {} },   { "", {} },
    { "+", {} },         { "+-1", {} },       { "inf", {} },     { "nan", {} },    { "1e999", {} },
};

void checkTables()
{
    for (const auto& c : textCases)
        EXPECT_EQ (generalNumberText (c.value), juce::String (c.text)) << c.text;

    for (const auto& c : readCases)
        EXPECT_EQ (StateXmlReader::numberFromText (c.text), c.value) << '"' << c.text << '"';
}
} // namespace

TEST (NumberText, WritesAndReadsAPointInTheCLocale)
{
    checkTables();
}

TEST (NumberText, WritesAndReadsAPointUnderADecimalComma)
{
    KW_SWITCH_TO_DECIMAL_COMMA (locale);
    checkTables();
}

TEST (NumberText, LocaleHelperRestoresTheLocaleItFound)
{
    const std::string before = std::setlocale (LC_ALL, nullptr);
    {
        KW_SWITCH_TO_DECIMAL_COMMA (locale);
        EXPECT_EQ (std::localeconv()->decimal_point[0], ',');
    }
    EXPECT_EQ (std::setlocale (LC_ALL, nullptr), before);
    EXPECT_EQ (std::locale().name(), std::locale::classic().name());
}
