/*
 * Checks that numbers are written with a decimal point and read by the same rules under any
 * locale. The tables pair inputs with expected results, and checkTables runs them once in the
 * locale of the run and once under a decimal comma. The last test covers the locale helper itself.
 */
#include "base/NumberText.h"
#include "base/StateXmlReader.h"
#include "base/StateXmlWriter.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
struct TextCase
{
    double value;
    // Six significant digits are kept: 123456.7 rounds to 123457, while 1234567.0 has seven digits
    // before the point and changes to exponent form.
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
    // Empty where the text must be refused, as with a comma, trailing characters, two signs, or a
    // value too large for a double such as 1e999.
    std::optional<double> value;
};

const ReadCase readCases[] {
    { "0.25", 0.25 },    { " 0.37 ", 0.37 },  { "+0.61", 0.61 }, { "-1.5", -1.5 }, { "1e-05", 0.00001 },
    { ".5", 0.5 },       { "3", 3.0 },        { "0,25", {} },    { "0.5x", {} },   { "", {} },
    { "+", {} },         { "+-1", {} },       { "inf", {} },     { "nan", {} },    { "1e999", {} },
};

struct VarCase
{
    juce::var value;
    std::optional<double> number;
    int whole; // with a fallback of -7
};

// Unlike plain text, a var's text may use a comma as its decimal mark, but not together with a
// point. Whole numbers drop the fraction towards zero, so -2.7 gives -2, and are held to the int
// range, so 2^40 gives the largest int.
const VarCase varCases[] {
    { 0.65, 0.65, 0 },       { -2.7, -2.7, -2 },         { 3, 3.0, 3 },          { true, 1.0, 1 },
    { juce::int64 (1) << 40, 1099511627776.0, std::numeric_limits<int>::max() },
    { -1.0e12, -1.0e12, std::numeric_limits<int>::min() },
    { "0.65", 0.65, 0 },     { "0,65", 0.65, 0 },        { " 12 ", 12.0, 12 },   { "2,", 2.0, 2 },
    { "abc", {}, -7 },       { "1.234,5", {}, -7 },      { "", {}, -7 },         { juce::var(), {}, -7 },
    { std::numeric_limits<double>::quiet_NaN(), {}, -7 }, { "inf", {}, -7 },    { juce::Array<juce::var> { 1 }, {}, -7 },
};

void checkTables()
{
    for (const auto& c : textCases)
        EXPECT_EQ (generalNumberText (c.value), juce::String (c.text)) << c.text;

    for (const auto& c : readCases)
        EXPECT_EQ (StateXmlReader::numberFromText (c.text), c.value) << '"' << c.text << '"';

    for (const auto& c : varCases)
    {
        EXPECT_EQ (StateXmlReader::numberFromVar (c.value), c.number) << StateXmlWriter::textOf (c.value);
        EXPECT_EQ (StateXmlReader::wholeNumberFromVar (c.value, -7), c.whole) << StateXmlWriter::textOf (c.value);
    }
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
    // The run may have started under another C++ global locale than the classic one.
    const std::string before = std::setlocale (LC_ALL, nullptr);
    // The C library and C++ keep separate global locales, so both are recorded and compared.
    const auto beforeCpp = std::locale().name();
    {
        KW_SWITCH_TO_DECIMAL_COMMA (locale);
        // Without a real switch here, the comparisons after the block would prove nothing about
        // restoring.
        EXPECT_EQ (std::localeconv()->decimal_point[0], ',');
    }
    EXPECT_EQ (std::setlocale (LC_ALL, nullptr), before);
    EXPECT_EQ (std::locale().name(), beforeCpp);
}
