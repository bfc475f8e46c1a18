#include "gui/look/ModSourceNameTable.h"

namespace
{
struct KindRange
{
    const char* dragWord;
    int count;
    bool pairedOutputs; // XY and 2-D LFO units have an X and a Y output each
};

// The ten kinds in channel order; their counts add up to the 56 channels of the bus.
constexpr KindRange kindsInChannelOrder[] = {
    { "LFO", 8, false },   { "RND", 4, false },    { "ENV", 4, false },   { "XY", 8, true },
    { "STPSQ", 4, false }, { "SHAPER", 4, false }, { "TDLFO", 8, true },  { "MACRO", 8, false },
    { "GATESEQ", 4, false }, { "MATH", 4, false }
};
} // namespace

ModSourceNameTable::ModSourceNameTable()
{
    for (const auto& kind : kindsInChannelOrder)
        for (int i = 0; i < kind.count; ++i)
            shortNames.add (kind.pairedOutputs ? juce::String (i % 2 == 0 ? "X" : "Y") + juce::String (i / 2 + 1)
                                               : juce::String (i + 1));

    while (shortNames.size() < numShortNames)
        shortNames.add ({});

    for (int lane = 1; lane <= numLanes; ++lane)
        ctrlSeqLaneNames.add ("tsq" + juce::String (lane));

    for (const auto& kind : kindsInChannelOrder)
        for (int i = 1; i <= kind.count; ++i)
            sourceNames.add (kind.dragWord + juce::String (i));

    jassert (sourceNames.size() == numChannels);
}

ModSourceNameTable::SourceKind ModSourceNameTable::kindOfSource (int sourceIndex) noexcept
{
    if (sourceIndex < 1 || sourceIndex > numChannels)
        return none;

    int firstIndex = 1;
    int kind = lfo;

    for (const auto& range : kindsInChannelOrder)
    {
        if (sourceIndex < firstIndex + range.count)
            return static_cast<SourceKind> (kind);

        firstIndex += range.count;
        ++kind;
    }

    return none;
}
