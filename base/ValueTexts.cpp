#include "base/ValueTexts.h"

#include "base/LogFrequency.h"
#include "base/NumberText.h"
#include "base/StateXmlReader.h"

#include <cmath>
#include <cstring>

namespace
{
juce::String number (float v)
{
    return generalNumberText (static_cast<double> (v));
}

const char* const filterTypeNames[] { "SVF", "3BP", "Dual", "Xover", "Formant", "Resonator" };

/** The index of the name the text is (any case, blanks around it ignored), or empty. */
template <size_t count>
std::optional<float> nameIndex (const juce::String& text, const char* const (&names)[count])
{
    const auto trimmed = text.trim();
    for (size_t i = 0; i < count; ++i)
        if (trimmed.equalsIgnoreCase (names[i]))
            return static_cast<float> (i);
    return std::nullopt;
}

/** Moves a position up (or down) within 0..1 until it shows what was typed: the texts round down,
    so the exact inverse of a typed number can land a rounding error below the value that shows
    it. The first move is one float step (where floats are coarser than 1e-9), and each move
    doubles the last, so it stops within twice the error: far inside the text's own step. */
template <typename Shows>
float settle (float position, bool upward, Shows shows)
{
    position = juce::jlimit (0.0f, 1.0f, position);
    float gap = juce::jmax (std::abs (std::nextafter (position, upward ? 2.0f : -1.0f) - position), 1.0e-9f);

    for (int step = 0; step < 64 && ! shows (position); ++step)
    {
        const float next = juce::jlimit (0.0f, 1.0f, upward ? position + gap : position - gap);
        if (next == position)
            break;
        position = next;
        gap *= 2.0f;
    }
    return position;
}

/** The number of a text that may start with a sign, and whether that sign was a plus. */
struct SignedNumber
{
    double value;
    bool plus;
};

std::optional<SignedNumber> signedNumberInUnits (const juce::String& text, std::initializer_list<ValueTexts::Unit> units)
{
    const auto value = ValueTexts::numberInUnits (text, units);
    if (! value)
        return std::nullopt;
    return SignedNumber { *value, text.trimStart().startsWithChar ('+') };
}

/** A position on a scale that shows floor (position x scale - offset) steps, "+" above the
    middle: the number typed is in steps / stepsPerUnit. An explicit "+0" lies just above the
    middle, a plain 0 on it. */
std::optional<float> readSignedSteps (const juce::String& text, std::initializer_list<ValueTexts::Unit> units,
                                      float scale, float offset, float stepsPerUnit)
{
    const auto typed = signedNumberInUnits (text, units);
    if (! typed)
        return std::nullopt;

    const auto value = static_cast<float> (typed->value);
    const float target = std::floor (value * stepsPerUnit);
    const bool aboveMiddle = value > 0.0f || (value == 0.0f && typed->plus);

    if (value == 0.0f && ! aboveMiddle)
        return 0.5f;

    return settle ((value * stepsPerUnit + offset) / scale, true, [&] (float x) {
        return std::floor (x * scale - offset) >= target && (x > 0.5f) == aboveMiddle;
    });
}

const std::initializer_list<ValueTexts::Unit> percent { { "%", 1.0 } };

/** A choice shown as its number from 1 with a word before or after it ("Mode2", "2Oct"): the
    word may be left out; the index counts from 0 and is held to the choices there are. */
std::optional<float> readCountOf (const juce::String& text, const char* before, const char* after, int count)
{
    auto body = text.trim();
    if (body.startsWithIgnoreCase (before))
        body = body.substring (static_cast<int> (std::strlen (before)));
    if (body.endsWithIgnoreCase (after))
        body = body.dropLastCharacters (static_cast<int> (std::strlen (after)));

    const auto typed = ValueTexts::numberInUnits (body, {});
    if (! typed)
        return std::nullopt;
    return juce::jlimit (0.0f, static_cast<float> (count - 1), static_cast<float> (*typed) - 1.0f);
}
} // namespace

namespace ValueTexts
{
std::optional<double> numberInUnits (const juce::String& text, std::initializer_list<Unit> units)
{
    auto body = text.trim();

    // The longest unit that ends the text: "kHz" before "Hz".
    const Unit* found = nullptr;
    for (const auto& unit : units)
        if (body.endsWithIgnoreCase (unit.suffix)
            && (found == nullptr || std::strlen (unit.suffix) > std::strlen (found->suffix)))
            found = &unit;

    if (found != nullptr)
        body = body.dropLastCharacters (static_cast<int> (std::strlen (found->suffix))).trimEnd();

    const auto value = StateXmlReader::numberFromText (StateXmlReader::withDecimalPoint (body));
    if (! value)
        return std::nullopt;

    const double scaled = *value * (found != nullptr ? found->scale : 1.0);
    return std::isfinite (scaled) ? std::optional<double> (scaled) : std::nullopt;
}

float cutoffHz (float position) noexcept
{
    return logFrequency (position, cutoffLowestHz, cutoffHighestHz);
}

juce::String showOnOff (float x)      { return x > 0.5f ? "ON" : "OFF"; }
juce::String showPrePost (float x)    { return x > 0.5f ? "Post" : "Pre"; }
juce::String showHundredths (float x) { return number (std::floor (x * 100.0f)); }
juce::String showOctaves (float x)    { return number (x + 1.0f) + "Oct"; }
juce::String showModeNumber (float x) { return "Mode" + number (x + 1.0f); }

juce::String showFilterType (float x)
{
    const int index = std::isfinite (x) ? static_cast<int> (juce::jlimit (0.0f, 5.0f, std::trunc (x))) : 0;
    return filterTypeNames[index];
}

juce::String showPan (float x)
{
    if (x == 0.5f)
        return "C";

    return juce::String (x > 0.5f ? "R: " : "L: ") + number (std::floor (std::abs (x * 200.0f - 100.0f)));
}

juce::String showGain (float x)
{
    return juce::String (x > 0.5f ? "+" : "") + number (std::floor (x * 240.0f - 120.0f) * 0.1f);
}

juce::String showCutoff (float x)
{
    const float f = cutoffHz (x);

    if (f < 1000.0f)
        return number (std::floor (f * 10.0f) * 0.1f);

    return number (std::floor (f * 0.1f) * 0.01f) + "k";
}

juce::String showSignedTenths (float x)
{
    return juce::String (x > 0.5f ? "+" : "") + number (std::floor (x * 200.0f - 100.0f) * 0.1f);
}

std::optional<float> readOnOff (const juce::String& text)
{
    static const char* const names[] { "OFF", "ON" };
    return nameIndex (text, names);
}

std::optional<float> readPrePost (const juce::String& text)
{
    static const char* const names[] { "Pre", "Post" };
    return nameIndex (text, names);
}

std::optional<float> readFilterType (const juce::String& text)
{
    return nameIndex (text, filterTypeNames);
}

std::optional<float> readHundredths (const juce::String& text)
{
    const auto typed = numberInUnits (text, percent);
    if (! typed)
        return std::nullopt;

    const auto value = static_cast<float> (*typed);
    const float target = std::floor (value);
    return settle (value / 100.0f, true, [target] (float x) { return std::floor (x * 100.0f) >= target; });
}

std::optional<float> readGain (const juce::String& text)
{
    return readSignedSteps (text, { { "dB", 1.0 } }, 240.0f, 120.0f, 10.0f);
}

std::optional<float> readSignedTenths (const juce::String& text)
{
    return readSignedSteps (text, percent, 200.0f, 100.0f, 10.0f);
}

std::optional<float> readPan (const juce::String& text)
{
    auto body = text.trim();
    if (body.equalsIgnoreCase ("C"))
        return 0.5f;

    // "L: 50", "R50", or a signed number, left below 0.
    int side = 0;
    if (body.startsWithIgnoreCase ("L") || body.startsWithIgnoreCase ("R"))
    {
        side = body.startsWithIgnoreCase ("L") ? -1 : 1;
        body = body.substring (1).trimStart();
        if (body.startsWithChar (':'))
            body = body.substring (1);
        if (body.trimStart().startsWithChar ('-') || body.trimStart().startsWithChar ('+'))
            return std::nullopt;
    }

    const auto typed = numberInUnits (body, percent);
    if (! typed)
        return std::nullopt;

    auto amount = static_cast<float> (*typed);
    if (side == 0)
    {
        if (amount == 0.0f)
            return 0.5f;
        side = amount < 0.0f ? -1 : 1;
        amount = std::abs (amount);
    }

    const float target = std::floor (amount);
    const bool right = side > 0;
    return settle (0.5f + static_cast<float> (side) * amount / 200.0f, right, [=] (float x) {
        return x != 0.5f && (x > 0.5f) == right && std::floor (std::abs (x * 200.0f - 100.0f)) >= target;
    });
}

std::optional<float> readCutoff (const juce::String& text)
{
    const auto typed = numberInUnits (text, { { "Hz", 1.0 }, { "kHz", 1000.0 }, { "k", 1000.0 } });
    if (! typed)
        return std::nullopt;

    // Steps of the text in tenths of a hertz: 0.1 Hz below 1 kHz, 10 Hz from there on.
    const auto steps = [] (float hz) { return hz < 1000.0f ? std::floor (hz * 10.0f) : std::floor (hz * 0.1f) * 100.0f; };

    const auto hz = static_cast<float> (*typed);
    if (hz <= cutoffLowestHz)
        return 0.0f;

    const float target = steps (hz);
    return settle (logFrequencyPosition (hz, cutoffLowestHz, cutoffHighestHz), true,
                   [&] (float x) { return steps (cutoffHz (x)) >= target; });
}

std::optional<float> readOctaves (const juce::String& text)
{
    return readCountOf (text, "", "Oct", 3);
}

std::optional<float> readModeNumber (const juce::String& text)
{
    return readCountOf (text, "Mode", "", 3);
}
} // namespace ValueTexts
