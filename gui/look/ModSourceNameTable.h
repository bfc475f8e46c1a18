#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

/** The shared names of the modulation sources: the short labels that a modulation slot shows,
    the drag-and-drop names of the 56 modulation outputs and the 16 control-sequencer lane names.
    Built once and never changed. */
class ModSourceNameTable
{
public:
    ModSourceNameTable();

    /** Kinds of modulation source, found from a slot's source index (channel + 1). */
    enum SourceKind
    {
        none,
        lfo,
        random,
        envFollower,
        xy,
        stepSeq,
        shaper,
        twodLfo,
        macro,
        gateSeq,
        math
    };

    /** The kind of the source that a slot's index names: 1..56 are channels 0..55; 0 and
        anything above 56 are no source. */
    static SourceKind kindOfSource (int sourceIndex) noexcept;

    static constexpr int numChannels = 56;
    static constexpr int numShortNames = 64;
    static constexpr int numLanes = 16;

    /** Indexed by modulation channel; entries 56..63 stay empty. */
    juce::StringArray shortNames;

    /** "tsq1" .. "tsq16". */
    juce::StringArray ctrlSeqLaneNames;

    /** The drag descriptions of the modulation outputs, indexed by channel ("LFO1" .. "MATH4"). */
    juce::StringArray sourceNames;

    /** The source menu's captions, indexed by channel: "LFO1", "XY PAD X1", "XY PAD Y1",
        "2DLFO X1", "MACRO1" .. "MACRO8", "MATH4" and so on; the number is the output's short name. */
    juce::StringArray menuCaptions;

    /** Source menu ids: 1 clears the slot, channel + 2 chooses that channel. */
    static constexpr int clearItemId = 1;
    static constexpr int menuItemIdForChannel (int channel) noexcept { return channel + 2; }

private:
    JUCE_DECLARE_NON_COPYABLE (ModSourceNameTable)
};

/** The menu of modulation sources that a modulation slot offers: "Clear" (id 1), then one item
    per bus channel that a unit in the rack writes (id channel + 2), in channel order. An XY pad
    or 2-D LFO lists both its outputs and a macro unit each of its shown controls, so every
    output can be chosen and none is listed under another unit. */
juce::PopupMenu createModSourceMenu (const ModSourceNameTable& names, const std::function<bool (int)>& isChannelWritten);
