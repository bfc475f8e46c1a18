/*
 * Searches the per-type tables, by letter alone for the decoder and by whole key for isNumberKey.
 * Both searches reject a type without a table, such as -1, before it can index the array.
 */
#include "dsp/effects/model/FxFields.h"

namespace FxFields
{
const FxField* fieldOfLetter (int type, juce::juce_wchar letter) noexcept
{
    if (! hasTable (type))
        return nullptr;

    for (const auto& f : sections[static_cast<size_t> (type)])
        if (static_cast<juce::juce_wchar> (f.letter) == letter)
            return &f;
    return nullptr;
}

bool isNumberKeyOf (int type, const juce::String& key) noexcept
{
    if (! hasTable (type))
        return false;

    const auto& s = sections[static_cast<size_t> (type)];
    const auto stem = key.substring (static_cast<int> (std::char_traits<char>::length (s.prefix)));

    if (! key.startsWith (s.prefix) || stem.isEmpty())
        return false;

    // The scope has no lane, so "F_I3_0" passes neither this test nor the two-character one below.
    if (stem == "z0" || (stem == "0" && hasLane (type)))
        return true;

    for (const auto& panelKey : panelKeys)
        if (panelKey.type == type && stem == panelKey.stem)
            return true;

    if (stem.length() != 2)
        return false;

    return s.findKey (static_cast<char> (stem[0]), FieldChecks::digitOf (static_cast<char> (stem[1]))) != nullptr;
}
} // namespace FxFields
