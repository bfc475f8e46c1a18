#pragma once

#include <juce_core/juce_core.h>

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

private:
    JUCE_DECLARE_NON_COPYABLE (ModSourceNameTable)
};
