#include "base/NumberText.h"

#include <charconv>

namespace
{
template <typename... Format>
juce::String charsOf (double value, Format... format)
{
    // to_chars ignores the locale.
    char text[32];
    const auto result = std::to_chars (text, text + sizeof (text), value, format...);
    return juce::String (text, static_cast<size_t> (result.ptr - text));
}
} // namespace

juce::String generalNumberText (double value)
{
    // With the general format and a precision it writes what "%.6g" does.
    return charsOf (value, std::chars_format::general, 6);
}

juce::String exactNumberText (double value)
{
    // Without a format it writes the shortest text that round-trips; a whole number keeps the
    // ".0" that JUCE gave it, so whole values read as they always did in stored files.
    const auto text = charsOf (value);
    return text.containsOnly ("-0123456789") ? text + ".0" : text;
}
