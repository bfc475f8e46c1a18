/*
 * Replaces or drops, field by field, the values of a host position that would not survive as
 * finite floats, and remembers the last usable tempo between calls.
 */
#include "core/TransportGuard.h"

#include <limits>

namespace
{
// Within the float range the engine keeps these in, so no conversion overflows or rounds to 0.
bool isUsableTempo (double bpm) noexcept
{
    // NaN fails the first comparison. The cast catches a positive double too small for a float:
    // 1e-60 passes both comparisons yet becomes 0.
    return bpm > 0.0 && bpm <= static_cast<double> (std::numeric_limits<float>::max())
           && static_cast<float> (bpm) > 0.0f;
}

bool isFiniteFloat (double value) noexcept
{
    constexpr auto largest = static_cast<double> (std::numeric_limits<float>::max());
    return value >= -largest && value <= largest;
}
} // namespace

TransportGuard::Position TransportGuard::clean (Position position) noexcept
{
    if (! position.hasValue())
        return position;

    // A position without a tempo stays without one; lastGoodTempo stands in only for a bad value.
    if (const auto bpm = position->getBpm(); bpm.hasValue())
    {
        if (isUsableTempo (*bpm))
            lastGoodTempo = *bpm;
        else
            position->setBpm (lastGoodTempo);
    }

    if (const auto ppq = position->getPpqPosition(); ppq.hasValue() && ! isFiniteFloat (*ppq))
        position->setPpqPosition (juce::nullopt);

    if (const auto loop = position->getLoopPoints();
        loop.hasValue() && ! (isFiniteFloat (loop->ppqStart) && isFiniteFloat (loop->ppqEnd)))
        position->setLoopPoints (juce::nullopt);

    return position;
}
