#include "core/FxPrefixTable.h"

#include "dsp/effects/model/FxFields.h"

namespace
{
struct PrefixRun
{
    char letter;
    int count;
};

// Each kind owns as many consecutive indices as it has bus channels, whether or not a unit uses them.
constexpr PrefixRun modRuns[] { { 'A', 8 }, { 'B', 4 }, { 'C', 4 }, { 'D', 8 }, { 'E', 4 },
                                { 'F', 4 }, { 'G', 8 }, { 'H', 8 }, { 'I', 4 }, { 'J', 4 } };


juce::String makePrefix (const char* head, char letter, int digit)
{
    return juce::String (head) + juce::String::charToString ((juce::juce_wchar) letter) + juce::String (digit) + "_";
}

template <size_t N>
int findIn (const std::array<juce::String, N>& table, const juce::String& name)
{
    for (size_t i = 0; i < N; ++i)
        if (table[i] == name)
            return (int) i;

    return -1;
}
} // namespace

FxPrefixTable::FxPrefixTable()
{
    size_t index = 0;

    for (const auto& run : modRuns)
        for (int digit = 0; digit < run.count; ++digit)
            modPrefixes[index++] = makePrefix ("M_", run.letter, digit);

    jassert (index == modPrefixes.size());

    index = 0;
    fxPrefixes[index++] = "A0_";

    for (const auto& family : FxFields::families)
        for (int digit = 0; digit < family.count; ++digit)
            fxPrefixes[index++] = makePrefix ("F_", family.letter, digit);

    fxPrefixes[index++] = {};
    jassert (index == fxPrefixes.size());
}

juce::String FxPrefixTable::modPrefix (int index) const
{
    if (! juce::isPositiveAndBelow (index, numModPrefixes))
    {
        jassertfalse;
        return {};
    }

    return modPrefixes[(size_t) index];
}

juce::String FxPrefixTable::fxPrefix (int type) const
{
    if (! juce::isPositiveAndBelow (type, numFxPrefixes))
    {
        jassertfalse;
        return {};
    }

    return fxPrefixes[(size_t) type];
}

int FxPrefixTable::findModPrefix (const juce::String& name) const
{
    return findIn (modPrefixes, name);
}

int FxPrefixTable::findFxPrefix (const juce::String& name) const
{
    return findIn (fxPrefixes, name);
}
