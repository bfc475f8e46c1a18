/*
 * Maps a unit index to its kind, its instance within the kind and its channels on the modulation
 * bus. Every query looks the index up in one constant table, and an index in no range, such as
 * 20..23, gets a neutral answer.
 */
#include "dsp/modulation/ModChannelLayout.h"

#include <array>

namespace
{
struct KindRange
{
    ModUnitKind kind;
    int firstUnit;
    int numUnits;
    int channelsPerUnit;
};

// A range's channels start at its first unit's index, so the next range must start no earlier than
// firstUnit + numUnits * channelsPerUnit: the pads fill 16..23, and 24 follows.
constexpr std::array<KindRange, 10> kindRanges { {
    { ModUnitKind::lfo, 0, 8, 1 },
    { ModUnitKind::random, 8, 4, 1 },
    { ModUnitKind::envelopeFollower, 12, 4, 1 },
    { ModUnitKind::xyPad, 16, 4, 2 },
    { ModUnitKind::stepSequencer, 24, 4, 1 },
    { ModUnitKind::shaper, 28, 4, 1 },
    { ModUnitKind::twodLfo, 32, 4, 2 },
    { ModUnitKind::macro, 40, 2, 4 },
    { ModUnitKind::gateSequencer, 48, 4, 1 },
    { ModUnitKind::math, 52, 4, 1 },
} };

const KindRange* rangeOf (int unitIndex) noexcept
{
    for (const auto& range : kindRanges)
        if (unitIndex >= range.firstUnit && unitIndex < range.firstUnit + range.numUnits)
            return &range;

    return nullptr;
}
} // namespace

ModUnitKind ModChannelLayout::kindOf (int unitIndex) noexcept
{
    const auto* range = rangeOf (unitIndex);
    return range != nullptr ? range->kind : ModUnitKind::none;
}

int ModChannelLayout::instanceOf (int unitIndex) noexcept
{
    const auto* range = rangeOf (unitIndex);
    return range != nullptr ? unitIndex - range->firstUnit : -1;
}

int ModChannelLayout::firstChannelOf (int unitIndex) noexcept
{
    const auto* range = rangeOf (unitIndex);
    // Unit 41 gives 40 + 1 * 4 = 44. The fallback 0 is also unit 0's channel; only the kind or
    // channel count tells them apart.
    return range != nullptr ? range->firstUnit + (unitIndex - range->firstUnit) * range->channelsPerUnit : 0;
}

int ModChannelLayout::numChannelsOf (int unitIndex) noexcept
{
    const auto* range = rangeOf (unitIndex);
    return range != nullptr ? range->channelsPerUnit : 0;
}
