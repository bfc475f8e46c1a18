#include "core/NumberText.h"

#include <charconv>

juce::String generalNumberText (double value)
{
    // to_chars ignores the locale; with the general format and a precision it writes what "%.6g" does.
    char text[32];
    const auto result = std::to_chars (text, text + sizeof (text), value, std::chars_format::general, 6);
    return juce::String (text, static_cast<size_t> (result.ptr - text));
}
