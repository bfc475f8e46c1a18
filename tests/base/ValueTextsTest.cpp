/*
 * Checks both directions of the value texts: a value shown as text, and a typed text read back as
 * a value or refused with an empty result. Round trips show values from across a text's range,
 * read each shown text and show the result again; the two texts must agree, though the values may
 * differ. Tables then pin what given typed texts read as, and that a number typed in its shown
 * form is shown the same way again. The last test repeats some reads and the round trips under a
 * locale with a decimal comma.
 */
#include "base/ValueTexts.h"
#include "tests/support/DecimalCommaLocale.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct NamedText
{
    const char* name;
    ValueText text;
    float lowest, highest, step; // the values it shows: positions 0..1, or choice indexes
};

// A step of 0 marks a continuous position, a step above 0 a choice index. The tests use the step
// only to tell the two apart: it turns on rounding to whole numbers and picks the smaller count.
const NamedText texts[] {
    { "onOff", ValueTexts::onOff, 0.0f, 1.0f, 1.0f },
    { "prePost", ValueTexts::prePost, 0.0f, 1.0f, 1.0f },
    { "hundredths", ValueTexts::hundredths, 0.0f, 1.0f, 0.0f },
    { "pan", ValueTexts::pan, 0.0f, 1.0f, 0.0f },
    { "gain", ValueTexts::gain, 0.0f, 1.0f, 0.0f },
    { "cutoff", ValueTexts::cutoff, 0.0f, 1.0f, 0.0f },
    { "signedTenths", ValueTexts::signedTenths, 0.0f, 1.0f, 0.0f },
    { "filterType", ValueTexts::filterType, 0.0f, 5.0f, 1.0f },
    { "octaves", ValueTexts::octaves, 0.0f, 2.0f, 1.0f },
    { "modeNumber", ValueTexts::modeNumber, 0.0f, 2.0f, 1.0f },
};

/** Each text shown at many values reads back to a value that shows it again. */
void expectEveryShownTextReadsBack (const NamedText& t, int count)
{
    int wrong = 0;
    for (int i = 0; i <= count; ++i)
    {
        // Both ends are included. With a count of 5, a range of 0 to 5 gives each index once,
        // while 0 to 2 gives 0, 0.4, 0.8, 1.2, 1.6 and 2, which round to 0, 0, 1, 1, 2, 2, so no
        // choice is missed.
        float value = t.lowest + (t.highest - t.lowest) * static_cast<float> (i) / static_cast<float> (count);
        if (t.step > 0.0f)
            value = std::round (value);

        // Texts are compared rather than values, because showing may round and the value read need
        // not be the one that was shown.
        const auto shown = t.text.show (value);
        const auto read = t.text.read (shown);
        if (! read || t.text.show (*read) != shown)
        {
            // Prints the first three failures only, yet counts them all, as the increment happens
            // whether or not the message is added.
            if (wrong++ < 3)
                ADD_FAILURE() << t.name << ": \"" << shown << "\" at " << value << " reads back as "
                              << (read ? "\"" + t.text.show (*read).toStdString() + "\"" : std::string ("nothing"));
        }
    }
    EXPECT_EQ (wrong, 0) << t.name;
}

struct ReadCase
{
    const ValueText& text;
    const char* typed;
    std::optional<float> expected; // empty: refused
    // Zero demands equality. For refused texts it is not looked at.
    float tolerance;
};

// An absolute allowance, not a count of float steps: just below 1 a step is about 6e-8, so it
// covers some sixteen of them there.
constexpr float exact = 0.0f, ulps = 1.0e-6f;

// Expected values are positions or choice indexes. Hundredths divide by 100; gain runs from -12 to
// +12 dB, so -6 gives 6 / 24 = 0.25; signed tenths run from -10 to 10, so -5 gives 5 / 20 = 0.25;
// pan adds its side to the middle, so "r 25" gives 0.5 + 25 / 200 = 0.625. The cutoff is not
// linear in Hz: 1 kHz sits past the middle. Numbers out of range are held to the nearest end, and
// "Mode 7" to the last choice, index 2, since modes are typed from 1 but indexed from 0.
const ReadCase readCases[] {
    // Numbers with or without their unit, in any case, blanks between; a lone comma is a point.
    { ValueTexts::hundredths, "50", 0.5f, ulps },         { ValueTexts::hundredths, " 50 % ", 0.5f, ulps },
    { ValueTexts::hundredths, "+7.5", 0.075f, ulps },     { ValueTexts::hundredths, "7,5%", 0.075f, ulps },
    { ValueTexts::hundredths, "1e1", 0.1f, ulps },        { ValueTexts::hundredths, "101", 1.0f, exact },
    { ValueTexts::hundredths, "-1", 0.0f, exact },        { ValueTexts::hundredths, "50 dB", std::nullopt, 0 },
    { ValueTexts::hundredths, "%", std::nullopt, 0 },     { ValueTexts::hundredths, "50%%", std::nullopt, 0 },
    { ValueTexts::hundredths, "1.234,5", std::nullopt, 0 },
    { ValueTexts::gain, "-6 dB", 0.25f, ulps },           { ValueTexts::gain, "-6DB", 0.25f, ulps },
    { ValueTexts::gain, "0", 0.5f, exact },               { ValueTexts::gain, "-0", 0.5f, exact },
    { ValueTexts::gain, "+12", 1.0f, exact },             { ValueTexts::gain, "-13", 0.0f, exact },
    { ValueTexts::gain, "db", std::nullopt, 0 },
    { ValueTexts::signedTenths, "-5", 0.25f, ulps },      { ValueTexts::signedTenths, "10 %", 1.0f, exact },
    { ValueTexts::cutoff, "20.05", 0.0f, exact },         { ValueTexts::cutoff, "22001 Hz", 1.0f, exact },
    { ValueTexts::cutoff, "1 kHz", 0.5584547f, 2.0e-6f }, { ValueTexts::cutoff, "1k", 0.5584547f, 2.0e-6f },
    { ValueTexts::cutoff, "0", 0.0f, exact },             { ValueTexts::cutoff, "1e30", 1.0f, exact },
    { ValueTexts::cutoff, "1 kHz Hz", std::nullopt, 0 },  { ValueTexts::cutoff, "1 ms", std::nullopt, 0 },
    // The pan's forms.
    { ValueTexts::pan, "C", 0.5f, exact },                { ValueTexts::pan, "L: 100", 0.0f, exact },
    { ValueTexts::pan, "L:100", 0.0f, exact },            { ValueTexts::pan, "r 25", 0.625f, ulps },
    { ValueTexts::pan, "R: 100%", 1.0f, exact },          { ValueTexts::pan, "R: 500", 1.0f, exact },
    { ValueTexts::pan, "-100", 0.0f, exact },             { ValueTexts::pan, "CC", std::nullopt, 0 },
    { ValueTexts::pan, "L:", std::nullopt, 0 },           { ValueTexts::pan, "R: +5", std::nullopt, 0 },
    // Names, any case; counted choices with or without their word, held to the choices.
    { ValueTexts::onOff, "on", 1.0f, exact },             { ValueTexts::onOff, "Off", 0.0f, exact },
    { ValueTexts::onOff, "1", std::nullopt, 0 },          { ValueTexts::prePost, "PRE", 0.0f, exact },
    { ValueTexts::filterType, "xover", 3.0f, exact },     { ValueTexts::filterType, "3 BP", std::nullopt, 0 },
    { ValueTexts::octaves, "3OCT", 2.0f, exact },         { ValueTexts::octaves, "0", 0.0f, exact },
    { ValueTexts::octaves, "Oct", std::nullopt, 0 },      { ValueTexts::modeNumber, "MODE2", 1.0f, exact },
    { ValueTexts::modeNumber, "Mode 7", 2.0f, exact },    { ValueTexts::modeNumber, "Mod2", std::nullopt, 0 },
};
} // namespace

TEST (ValueTexts, EveryShownTextReadsBackToAValueShowingIt)
{
    for (const auto& t : texts)
        expectEveryShownTextReadsBack (t, t.step > 0.0f ? 5 : 20000);
}

TEST (ValueTexts, TypedTextsLandWhereTheySay)
{
    for (const auto& c : readCases)
    {
        const auto read = c.text.read (c.typed);
        // Names the typed text in a failure, which the assertions below do not do themselves.
        SCOPED_TRACE (std::string ("\"") + c.typed + "\"");
        // Stops the test at the first mismatch, so that further down a value read also means a
        // value expected and both can be dereferenced.
        ASSERT_EQ (read.has_value(), c.expected.has_value());
        if (read)
        {
            EXPECT_NEAR (*read, *c.expected, c.tolerance);
        }
    }
}

// A number typed as the text shows it lands on the value the text rounds down from, not a float
// step below it: 0.29 x 100 is 28.999998 in single precision.
TEST (ValueTexts, TypedNumbersShowThemselves)
{
    struct Case { const ValueText& text; const char* typed; const char* shows; };
    // What is shown differs from what was typed only for "1000", which comes back as "1k". "L: 0"
    // and "R: 0" must each keep their side, so they have to read as two different values close to
    // the middle.
    const Case cases[] {
        { ValueTexts::hundredths, "29", "29" },  { ValueTexts::hundredths, "57", "57" },
        { ValueTexts::gain, "+0.2", "+0.2" },     { ValueTexts::gain, "+0", "+0" },
        { ValueTexts::gain, "-0.1", "-0.1" },     { ValueTexts::signedTenths, "+0", "+0" },
        { ValueTexts::cutoff, "1.33k", "1.33k" }, { ValueTexts::cutoff, "999.9", "999.9" },
        { ValueTexts::cutoff, "1000", "1k" },     { ValueTexts::pan, "L: 0", "L: 0" },
        { ValueTexts::pan, "R: 0", "R: 0" },      { ValueTexts::pan, "R: 1", "R: 1" },
    };

    for (const auto& c : cases)
    {
        const auto read = c.text.read (c.typed);
        ASSERT_TRUE (read.has_value()) << c.typed;
        EXPECT_EQ (c.text.show (*read), juce::String (c.shows)) << c.typed;
    }
}

TEST (ValueTexts, NonsenseIsRefusedByEveryText)
{
    // Choices and continuous texts alike must refuse these. "nan", "inf" and "0x10" are forms the
    // C library's strtod accepts. "1e999" is too large for a double and is refused, unlike the
    // cutoff's "1e30", which is held to the top.
    for (const auto& t : texts)
        for (const auto* typed : { "abc", "", " ", "1e999", "-1e999", "nan", "NaN", "inf", "-inf", "0x10", "1..5", "5 5", "++5" })
            EXPECT_FALSE (t.text.read (typed).has_value()) << t.name << " took \"" << typed << "\"";
}

TEST (ValueTexts, ReadTheSameUnderADecimalCommaLocale)
{
    KW_SWITCH_TO_DECIMAL_COMMA (locale);

    EXPECT_NEAR (*ValueTexts::hundredths.read ("7.5"), 0.075f, ulps);
    EXPECT_NEAR (*ValueTexts::hundredths.read ("7,5"), 0.075f, ulps);
    // Compared exactly: the unit and the point must lead to the very value that plain Hz give.
    EXPECT_NEAR (*ValueTexts::cutoff.read ("1.5 kHz"), *ValueTexts::cutoff.read ("1500"), exact);
    EXPECT_EQ (ValueTexts::gain.show (*ValueTexts::gain.read ("+0.2 dB")), "+0.2");
    // The same round trips with a tenth of the points for continuous texts; choices still get each
    // index.
    for (const auto& t : texts)
        expectEveryShownTextReadsBack (t, t.step > 0.0f ? 5 : 2000);
}
