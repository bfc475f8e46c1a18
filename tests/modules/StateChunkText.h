#pragma once

// The module loaders edit and read the plug-in's state chunk as a host-side tool would: "VC2!",
// the XML text's length (4 bytes, little-endian), the text and a terminating zero.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace statechunk
{
constexpr size_t headerSize = 8;

/** The chunk's XML text, or an empty one when the bytes are no chunk. */
inline std::string text (const std::vector<char>& chunk)
{
    if (chunk.size() <= headerSize || std::memcmp (chunk.data(), "VC2!", 4) != 0)
        return {};

    std::uint32_t length = 0;
    for (int byte = 0; byte < 4; ++byte)
        length |= static_cast<std::uint32_t> (static_cast<unsigned char> (chunk[(size_t) (4 + byte)])) << (8 * byte);

    return std::string (chunk.data() + headerSize, std::min<size_t> (length, chunk.size() - headerSize));
}

/** The chunk's length as its header gives it: header, text and terminating zero. */
inline size_t size (const std::vector<char>& chunk)
{
    const auto found = text (chunk);
    return found.empty() ? 0 : headerSize + found.size() + 1;
}

/** The value of an attribute of the first element with the given tag ("" when missing). */
inline std::string attribute (const std::vector<char>& chunk, const std::string& tag, const std::string& name)
{
    const auto xml = text (chunk);
    const auto open = xml.find ("<" + tag + " ");
    if (open == std::string::npos)
        return {};

    const auto end = xml.find ('>', open);
    const auto found = xml.find (" " + name + "=\"", open);
    if (found == std::string::npos || found > end)
        return {};

    const auto first = found + name.size() + 3;
    return xml.substr (first, xml.find ('"', first) - first);
}

/** Replaces the chunk by one holding the given XML text (whatever followed the chunk is dropped). */
inline void setText (std::vector<char>& chunk, const std::string& xml)
{
    const auto length = static_cast<std::uint32_t> (xml.size());
    chunk.assign (chunk.begin(), chunk.begin() + 4);
    for (int byte = 0; byte < 4; ++byte)
        chunk.push_back (static_cast<char> ((length >> (8 * byte)) & 0xff));
    chunk.insert (chunk.end(), xml.begin(), xml.end());
    chunk.push_back (0);
}

/** Adds an element (its XML text) as the first child of the first element with the given tag. */
inline bool addChild (std::vector<char>& chunk, const std::string& tag, const std::string& element)
{
    auto xml = text (chunk);
    const auto open = xml.find ("<" + tag + " ");
    if (open == std::string::npos)
        return false;

    const auto end = xml.find ('>', open);
    if (end == std::string::npos)
        return false;

    if (xml[end - 1] == '/')
        xml.replace (end - 1, 2, ">" + element + "</" + tag + ">");
    else
        xml.insert (end + 1, element);

    setText (chunk, xml);
    return true;
}

/** Sets an attribute of the first element with the given tag, replacing the value it holds or
    adding it; the chunk becomes just the edited chunk (whatever followed it is dropped). */
inline bool setAttribute (std::vector<char>& chunk, const std::string& tag, const std::string& name, const std::string& value)
{
    auto xml = text (chunk);
    const auto open = xml.find ("<" + tag + " ");
    if (open == std::string::npos)
        return false;

    const auto end = xml.find ('>', open);
    const auto found = xml.find (" " + name + "=\"", open);
    if (found != std::string::npos && found < end)
    {
        const auto first = found + name.size() + 3;
        xml.replace (first, xml.find ('"', first) - first, value);
    }
    else
    {
        xml.insert (open + tag.size() + 1, " " + name + "=\"" + value + "\"");
    }

    setText (chunk, xml);
    return true;
}
/** One attribute to set: the element's tag, the attribute and its value. */
struct Edit
{
    const char* tag;
    const char* key;
    const char* value;
};

/** Sets each attribute in turn; false when one finds no element. */
inline bool applyEdits (std::vector<char>& chunk, const std::vector<Edit>& edits)
{
    for (const auto& edit : edits)
        if (! setAttribute (chunk, edit.tag, edit.key, edit.value))
            return false;
    return true;
}
} // namespace statechunk
