#include "gui/look/ModSourceNameTable.h"

namespace
{
struct KindRange
{
    const char* dragWord;
    const char* menuWord; // followed directly by the output's short name
    int count;
    bool pairedOutputs; // XY and 2-D LFO units have an X and a Y output each
};

// The ten kinds in channel order; their counts add up to the 56 channels of the bus.
constexpr KindRange kindsInChannelOrder[] = {
    { "LFO", "LFO", 8, false },          { "RND", "RND", 4, false },        { "ENV", "ENVF", 4, false },
    { "XY", "XY PAD ", 8, true },        { "STPSQ", "STEP SEQ", 4, false }, { "SHAPER", "SHAPER", 4, false },
    { "TDLFO", "2DLFO ", 8, true },      { "MACRO", "MACRO", 8, false },    { "GATESEQ", "GATE SEQ", 4, false },
    { "MATH", "MATH", 4, false }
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

    for (const auto& kind : kindsInChannelOrder)
        for (int i = 0; i < kind.count; ++i)
            menuCaptions.add (kind.menuWord + shortNames[menuCaptions.size()]);

    jassert (sourceNames.size() == numChannels && menuCaptions.size() == numChannels);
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

juce::PopupMenu createModSourceMenu (const ModSourceNameTable& names, const std::function<bool (int)>& isChannelWritten)
{
    juce::PopupMenu menu;
    menu.addItem (ModSourceNameTable::clearItemId, "Clear");

    // Channel order is unit order, so each unit's outputs stand together, in the rack's kind order.
    for (int channel = 0; channel < ModSourceNameTable::numChannels; ++channel)
        if (isChannelWritten != nullptr && isChannelWritten (channel))
            menu.addItem (ModSourceNameTable::menuItemIdForChannel (channel), names.menuCaptions[channel]);

    return menu;
}
