/*
 * Parses state XML and reads its numbers the same way under any process locale. A host chunk has
 * its header checked, then its text takes the path all text takes: size limit, nesting scan,
 * parse, removal of text content. Numbers held as text end in one strict reader that knows only
 * the decimal point, so text that may carry a decimal comma has to be mended first, either in
 * place over a whole element tree or one value at a time. Nothing is kept between calls, and
 * refused input comes back as null, empty or the caller's fallback.
 */
#include "base/StateXmlReader.h"

#include <charconv>
#include <cmath>
#include <limits>

std::unique_ptr<juce::XmlElement> StateXmlReader::parse (const juce::String& text)
{
    if (text.getNumBytesAsUTF8() > static_cast<size_t> (maxTextBytes) || ! nestingIsSane (text))
        return {};

    auto element = juce::parseXML (text);
    if (element != nullptr)
        dropTextElements (*element);

    return element;
}

std::unique_ptr<juce::XmlElement> StateXmlReader::fromChunk (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356; // "VC2!"
    // Eight header bytes and at least one byte of text.
    if (data == nullptr || sizeInBytes < 9)
        return {};

    const auto* bytes = static_cast<const char*> (data);
    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return {};

    // A length with the top bit set turns negative here, so one test refuses it along with 0.
    const auto length = static_cast<int> (juce::ByteOrder::littleEndianInt (bytes + 4));
    if (length <= 0)
        return {};

    // The declared length is only an upper limit: a 108-byte chunk declaring 500 yields 100 text
    // bytes, one declaring 60 yields 60 and the rest is ignored.
    const int textBytes = juce::jmin (sizeInBytes - 8, length);
    if (! juce::CharPointer_UTF8::isValidString (bytes + 8, textBytes))
        return {};

    return parse (juce::String::fromUTF8 (bytes + 8, textBytes));
}

// Commas are not mended here: "0,65" gives the fallback unless mendDecimalCommas ran over the
// element first.
double StateXmlReader::readNumber (const juce::XmlElement& element, const juce::String& attribute, double fallback)
{
    if (! element.hasAttribute (attribute))
        return fallback;

    return numberFromText (element.getStringAttribute (attribute)).value_or (fallback);
}

juce::String StateXmlReader::withDecimalPoint (const juce::String& text)
{
    auto p = text.getCharPointer();
    auto digits = [&p]
    {
        int count = 0;
        for (; *p >= '0' && *p <= '9'; ++p)
            ++count;
        return count;
    };
    auto sign = [&p] { if (*p == '-' || *p == '+') ++p; };

    sign();
    if (digits() == 0 || *p != ',')
        return text;

    // JUCE drops the zeros after the separator: a zero reads "0," and a millionth "1,e-6".
    const auto comma = static_cast<int> (p - text.getCharPointer());
    ++p;
    digits();

    if (*p == 'e' || *p == 'E')
    {
        ++p;
        sign();
        if (digits() == 0)
            return text;
    }

    // Anything left over, as in "1,2,3", means this was no single number. Only ASCII precedes the
    // comma, so its byte offset is also the character index that replaceSection expects.
    return p.isEmpty() ? text.replaceSection (comma, 1, ".") : text;
}

void StateXmlReader::mendDecimalCommas (juce::XmlElement& element, const juce::ValueTree& numbers)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto& known = numbers.getProperty (juce::Identifier (element.getAttributeName (i)));
        if (known.isDouble() || known.isInt() || known.isInt64() || known.isBool())
            element.setAttribute (element.getAttributeName (i), withDecimalPoint (element.getAttributeValue (i)));
    }

    // getChildWithName finds the first child of that type, so several elements of one type are all
    // mended by that one child's properties.
    for (auto* child : element.getChildIterator())
        if (const auto counterpart = numbers.getChildWithName (child->getTagName()); counterpart.isValid())
            mendDecimalCommas (*child, counterpart);
}

void StateXmlReader::mendDecimalCommas (juce::XmlElement& element, bool (*isNumberKey) (const juce::String&) noexcept)
{
    for (int i = 0; i < element.getNumAttributes(); ++i)
        if (isNumberKey (element.getAttributeName (i)))
            element.setAttribute (element.getAttributeName (i), withDecimalPoint (element.getAttributeValue (i)));

    for (auto* child : element.getChildIterator())
        mendDecimalCommas (*child, isNumberKey);
}

std::optional<double> StateXmlReader::numberFromText (const juce::String& text)
{
    // from_chars reads a point whatever the process locale; strtod would stop at it under a
    // decimal comma and turn every fraction into the default.
    const auto utf8 = text.trim().toStdString();
    const char* first = utf8.data();
    const char* const last = first + utf8.size();

    // A plus sign was always accepted; from_chars takes only a minus.
    if (first != last && *first == '+' && (last - first == 1 || first[1] != '-'))
        ++first;

    double value = 0.0;
    const auto result = std::from_chars (first, last, value);

    // An unread tail ("0.5x") and overflow ("1e999") are refused; the finite test is needed
    // because from_chars accepts "inf" and "nan".
    if (first == last || result.ec != std::errc() || result.ptr != last || ! std::isfinite (value))
        return std::nullopt;

    return value;
}

std::optional<double> StateXmlReader::numberFromVar (const juce::var& value)
{
    // Never through var::toString: it writes a double as the C++ global locale says ("0,65").
    if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
    {
        const auto number = static_cast<double> (value);
        return std::isfinite (number) ? std::optional<double> (number) : std::nullopt;
    }

    if (! value.isString())
        return std::nullopt;

    return numberFromText (withDecimalPoint (value.toString()));
}

int StateXmlReader::wholeNumberFromVar (const juce::var& value, int fallback)
{
    const auto number = numberFromVar (value);
    if (! number.has_value())
        return fallback;

    // Held to range while still a double, since casting one beyond int is undefined: 1e12 gives
    // 2147483647, -1.9 gives -1.
    constexpr auto lowest = static_cast<double> (std::numeric_limits<int>::min());
    constexpr auto highest = static_cast<double> (std::numeric_limits<int>::max());
    return static_cast<int> (juce::jlimit (lowest, highest, *number));
}

bool StateXmlReader::nestingIsSane (const juce::String& text)
{
    // A conservative scan: every start tag deepens, every end tag or "/>" closes.
    int depth = 0;
    juce::juce_wchar previous = 0;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        // For "<a><b/></a>" the depth runs 1, 2, 1, 0; a 33rd open level is refused.
        if (c == '<')
        {
            const auto next = *p;
            if (next == '/')
                --depth;
            else if (next != '?' && next != '!')
                if (++depth > maxDepth)
                    return false;
        }
        else if (c == '>' && previous == '/')
        {
            --depth;
        }

        previous = c;
    }

    return true;
}

void StateXmlReader::dropTextElements (juce::XmlElement& element)
{
    element.deleteAllTextElements();
    for (auto* child : element.getChildIterator())
        dropTextElements (*child);
}
