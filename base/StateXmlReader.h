#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <optional>

/** Turns outside input (a host chunk or a preset file's text) into a state element,
    refusing what could hurt: nesting deeper than any state has, or oversized text.
    Text content, which no state carries, is dropped. */
class StateXmlReader
{
public:
    static constexpr int maxDepth = 32;
    static constexpr int maxTextBytes = 16 * 1024 * 1024;

    /** Parses XML text; null when it is not a well-formed, sanely nested element. */
    static std::unique_ptr<juce::XmlElement> parse (const juce::String& text);

    /** Reads a host chunk: "VC2!", a 32-bit little-endian length, UTF-8 XML. Null when the
        chunk is too short, has another magic, a length of 0 or with the top bit set, text
        that is not valid UTF-8, or text that does not parse. Only the bytes actually present are read. */
    static std::unique_ptr<juce::XmlElement> fromChunk (const void* data, int sizeInBytes);

    /** Reads an attribute as a finite number, or returns the fallback when it is missing,
        not a number, or not finite. */
    static double readNumber (const juce::XmlElement& element, const juce::String& attribute, double fallback);

    /** A finite number when the text, trimmed, is nothing but one ("0.5x" and "" are not). */
    static std::optional<double> numberFromText (const juce::String& text);

    /** What a value known to be a number holds, whatever the process locale: an int, int64,
        double or flag as it is, a text through numberFromText after withDecimalPoint, so
        "0,65" reads as 0.65. Empty for anything else and for what is not finite. */
    static std::optional<double> numberFromVar (const juce::var& value);

    /** numberFromVar truncated toward zero and held to int's range (0.5 reads as 0, true as 1),
        or the fallback where it is empty. */
    static int wholeNumberFromVar (const juce::var& value, int fallback);

    /** The text with a point for its comma when it is a number as JUCE wrote it under a
        decimal-comma C++ global locale: a sign, digits, one comma, perhaps digits, and perhaps
        an exponent ("0,25", "-1,0", "0,", "1,e-6"); any other text unchanged. Only for
        values known to be numbers: a name may read "3,5". A grouped "1.234,5" is left as it is. */
    static juce::String withDecimalPoint (const juce::String& text);

    /** Mends, with withDecimalPoint, every attribute of the element that `numbers` holds as a
        number (an integer, double or flag), and so on down each child that `numbers` has a
        child of the same type for. Attributes it does not name are left alone. */
    static void mendDecimalCommas (juce::XmlElement& element, const juce::ValueTree& numbers);

    /** Mends, with withDecimalPoint, every attribute of the element and of all its descendants
        whose name isNumberKey accepts. */
    static void mendDecimalCommas (juce::XmlElement& element, bool (*isNumberKey) (const juce::String&) noexcept);

private:
    static bool nestingIsSane (const juce::String& text);
    static void dropTextElements (juce::XmlElement& element);
};
