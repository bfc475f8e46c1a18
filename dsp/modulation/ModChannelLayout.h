#pragma once

/** The kinds of modulation unit, in the order of their unit indexes. */
enum class ModUnitKind
{
    lfo,
    random,
    envelopeFollower,
    xyPad,
    stepSequencer,
    shaper,
    twodLfo,
    macro,
    gateSequencer,
    math,
    none
};

/** Which unit writes which channel of the 56-channel modulation bus. Unit indexes run
    0..55 like the channels; units with one output write the channel of their own index,
    XY pads and 2-D LFOs two channels and macro units four, so the indexes 20-23, 36-39
    and 42-47 name no unit (their channels are those second outputs). */
struct ModChannelLayout
{
    static constexpr int numUnitIndexes = 56;

    /** The kind of a unit index; none for indexes without a unit and outside 0..55. */
    static ModUnitKind kindOf (int unitIndex) noexcept;

    /** The unit's number within its kind (unit index minus the kind's first index); -1 for
        indexes without a unit. */
    static int instanceOf (int unitIndex) noexcept;

    /** The first bus channel the unit writes and how many it writes (0 for no unit). */
    static int firstChannelOf (int unitIndex) noexcept;
    static int numChannelsOf (int unitIndex) noexcept;
};
