#pragma once

// What both module loaders play as a host whose user types a parameter's value (in an
// automation lane, a generic editor or a parameter's box): the host hands the text to the
// module and shows what the parameter then holds. Every text a parameter shows reads back to a
// value that shows the same text; what a user would type lands where it says; a text that names
// no value is refused.

#include <cmath>
#include <functional>
#include <optional>
#include <string>

namespace typedvalues
{
/** A format's two calls: the text a parameter shows at a normalised value, and the normalised
    value a typed text sets (empty where the module refuses the text). */
struct HostView
{
    std::function<std::string (int index, double normalised)> textAt;
    std::function<std::optional<double> (int index, const std::string& typed)> valueOf;
};

constexpr int numParameters = 25;

/** A typed text, what the parameter then shows and its normalised value (a null `shows`: the
    text is refused). Positions of the cutoff: ln (f / 20.05) / ln (22001 / 20.05); 1 % of a
    frequency is 0.00142 of the range. */
struct Row
{
    int index;
    const char* typed;
    const char* shows;
    double normalised;
    double tolerance;
};

constexpr double cutoffPercent = 0.00142;
constexpr double exact = 1.0e-6, nearly = 1.0e-4;

const Row rows[] {
    // Numbers in the unit, with or without it, any case; out of range they clamp.
    { 7, "1 kHz", "1k", 0.558455, cutoffPercent },   { 7, "1000", "1k", 0.558455, cutoffPercent },
    { 7, "1000 Hz", "1k", 0.558455, cutoffPercent }, { 7, "1k", "1k", 0.558455, cutoffPercent },
    { 7, "1KHZ", "1k", 0.558455, cutoffPercent },    { 7, "440", "440", 0.441182, cutoffPercent },
    { 7, "15.5k", "15.5k", 0.94990, cutoffPercent }, { 7, "1,5 kHz", "1.5k", 0.616372, cutoffPercent },
    { 7, "10 Hz", "20", 0.0, exact },                { 7, "-6", "20", 0.0, exact },
    { 7, "50 kHz", "22k", 1.0, exact },              { 7, "1 dB", nullptr, 0, 0 },
    { 7, "k", nullptr, 0, 0 },
    { 5, "-6 dB", "-6", 0.25, nearly },              { 5, "-6", "-6", 0.25, nearly },
    { 6, "+6dB", "+6", 0.75, nearly },               { 6, "0", "0", 0.5, exact },
    { 6, "+0", "+0", 0.5, nearly },                  { 6, "-0.1 dB", "-0.1", 0.495833, nearly },
    { 6, "0,5 dB", "+0.5", 0.520833, nearly },       { 5, "20 dB", "+12", 1.0, exact },
    { 5, "-100", "-12", 0.0, exact },                { 5, "6 Hz", nullptr, 0, 0 },
    { 3, "50", "50", 0.5, nearly },                  { 3, "50%", "50", 0.5, nearly },
    { 3, "29", "29", 0.29, nearly },                 { 3, "150%", "100", 1.0, exact },
    { 3, "-5", "0", 0.0, exact },                    { 4, "75 %", "75", 0.75, nearly },
    { 8, "5", "5", 0.05, nearly },                   { 22, "33%", "33", 0.33, nearly },
    { 11, "+2.5", "+2.5", 0.625, nearly },           { 11, "-10%", "-10", 0.0, exact },
    { 11, "0", "0", 0.5, exact },                    { 11, "+0", "+0", 0.5, nearly },
    { 24, "100", "100", 1.0, exact },                { 24, "0", "0", 0.0, exact },
    // The pan's own forms, and a signed number (left below 0).
    { 2, "L: 100", "L: 100", 0.0, exact },           { 2, "C", "C", 0.5, exact },
    { 2, "c", "C", 0.5, exact },                     { 2, "R: 100", "R: 100", 1.0, exact },
    { 2, "R: 50", "R: 50", 0.75, nearly },           { 2, "l50", "L: 50", 0.25, nearly },
    { 2, "L 0", "L: 0", 0.5, nearly },               { 2, "-30", "L: 30", 0.35, nearly },
    { 2, "30", "R: 30", 0.65, nearly },              { 2, "0", "C", 0.5, exact },
    { 2, "R", nullptr, 0, 0 },                       { 2, "L: -5", nullptr, 0, 0 },
    { 2, "X: 5", nullptr, 0, 0 },
    // Names of choices and switches, any case.
    { 1, "SVF", "SVF", 0.0, exact },                 { 1, "3bp", "3BP", 0.2, exact },
    { 1, "dual", "Dual", 0.4, exact },               { 1, "XOVER", "Xover", 0.6, exact },
    { 1, "formant", "Formant", 0.8, exact },         { 1, " Resonator ", "Resonator", 1.0, exact },
    { 1, "Ladder", nullptr, 0, 0 },                  { 1, "2", nullptr, 0, 0 },
    { 0, "ON", "ON", 1.0, exact },                   { 0, "off", "OFF", 0.0, exact },
    { 0, "yes", nullptr, 0, 0 },
    { 13, "Pre", "Pre", 0.0, exact },                { 13, "post", "Post", 1.0, exact },
    { 23, "POST", "Post", 1.0, exact },              { 23, "after", nullptr, 0, 0 },
    { 14, "1Oct", "1Oct", 0.0, exact },              { 14, "2 oct", "2Oct", 0.5, exact },
    { 14, "3", "3Oct", 1.0, exact },                 { 14, "9Oct", "3Oct", 1.0, exact },
    { 15, "Mode1", "Mode1", 0.0, exact },            { 15, "mode 3", "Mode3", 1.0, exact },
    { 15, "2", "Mode2", 0.5, exact },                { 15, "Mode", nullptr, 0, 0 },
};

/** Texts that name no value of any parameter. */
const char* const nonsense[] { "abc", "", "   ", "1e999", "nan", "inf", "-inf", "1..5", "5 5" };

inline std::string quoted (const std::string& text)
{
    return "\"" + text + "\"";
}

template <typename Check>
void run (const HostView& host, Check&& check)
{
    // Each text a parameter shows at 21 values reads back to a value showing it.
    for (int index = 0; index < numParameters; ++index)
    {
        int wrong = 0;
        std::string firstWrong;
        for (int k = 0; k <= 20; ++k)
        {
            const auto shown = host.textAt (index, k / 20.0);
            const auto value = host.valueOf (index, shown);
            const auto again = value ? host.textAt (index, *value) : std::string ("(refused)");
            if (again != shown)
            {
                if (wrong++ == 0)
                    firstWrong = quoted (shown) + " read back as " + quoted (again);
            }
        }
        check (wrong == 0, "parameter " + std::to_string (index) + ": every text it shows at 21 values reads back to it"
                               + (wrong == 0 ? "" : " (" + std::to_string (wrong) + " not, first " + firstWrong + ")"));
    }

    for (const auto& row : rows)
    {
        const auto value = host.valueOf (row.index, row.typed);
        const auto what = "parameter " + std::to_string (row.index) + ", typed " + quoted (row.typed);
        if (row.shows == nullptr)
        {
            check (! value, what + ": refused");
            continue;
        }

        const auto shown = value ? host.textAt (row.index, *value) : std::string ("(refused)");
        check (value && shown == row.shows && std::fabs (*value - row.normalised) <= row.tolerance,
               what + ": shows " + quoted (row.shows) + " at " + std::to_string (row.normalised) + " (shows " + quoted (shown)
                   + (value ? " at " + std::to_string (*value) : "") + ")");
    }

    for (int index = 0; index < numParameters; ++index)
    {
        std::string taken;
        for (const auto* text : nonsense)
            if (host.valueOf (index, text))
                taken += " " + quoted (text);
        check (taken.empty(), "parameter " + std::to_string (index) + ": nonsense is refused" + (taken.empty() ? "" : " (took" + taken + ")"));
    }
}
} // namespace typedvalues
