/*
 * Resolves five-character keys and host parameter indexes to entries of the constant field tables,
 * and writes the tables' defaults into a tree. Both key lookups split the key through partsOf,
 * whose null section means no match.
 */
#include "dsp/filter/FilterFields.h"

namespace FilterFields
{
namespace
{
struct KeyParts
{
    const FieldSection<FilterField>* section = nullptr;
    char letter = 0;
    int digit = -1;
};

// "A", section digit, "_", letter, digit; anything else is not a filter key.
KeyParts partsOf (const juce::String& key) noexcept
{
    // The length is tested before any character is read; a four-character stem such as "A1_a",
    // which field() takes, is refused.
    if (key.length() != 5 || key[0] != 'A' || key[2] != '_')
        return {};

    const auto section = static_cast<int> (key[1]) - '0';
    // "A6_z0" gives 6, the last unit; "A7_z0" gives 7 and is refused.
    if (section < 0 || section >= static_cast<int> (sections.size()))
        return {};

    return { &sections[static_cast<size_t> (section)], static_cast<char> (key[3]), FieldChecks::digitOf (static_cast<char> (key[4])) };
}
} // namespace

const FilterField* fieldOfKey (const juce::String& key) noexcept
{
    const auto parts = partsOf (key);
    return parts.section != nullptr ? parts.section->find (parts.letter, parts.digit) : nullptr;
}

HostField hostField (int index) noexcept
{
    // The header's static_assert gives each index 0..23 one field, so the first match is the only
    // one.
    for (const auto& section : sections)
        for (const auto& field : section)
            if (field.hostIndex == index)
                return { &section, &field };
    return { nullptr, nullptr };
}

bool isNumberKey (const juce::String& key) noexcept
{
    const auto parts = partsOf (key);
    return parts.section != nullptr && parts.section->findKey (parts.letter, parts.digit) != nullptr;
}

void writeTreeDefaults (juce::ValueTree& filtermain)
{
    for (const auto& section : sections)
        FieldTrees::writeDefaults (filtermain, section);
}
} // namespace FilterFields
