#pragma once

#include <juce_core/juce_core.h>

/** The last steps of a clocked unit's 0..1 signal on its way to the bus, for one sample at a
    settled level: the shift (-0.5 when bipolar, else -0, which leaves every value as it is),
    the level's gain, then a min with hi and a max with lo, in the order the vector clip takes
    them. A pass that writes the signal can take it in the same step, with the bits of the
    separate pass (KwClockedModEngine's finish). */
struct ClockedFinish
{
    float shift, gain, lo, hi;

    /** y times the gain, clipped, in place: a float or a GCC vector of them (by reference:
        passed or returned by value, a vector's ABI would depend on the build). */
    template <typename Value>
    static forcedinline void levelAndClip (Value& y, const Value& gain, const Value& lo, const Value& hi) noexcept
    {
        const Value levelled = y * gain;
        const Value upper = levelled < hi ? levelled : hi;
        y = upper > lo ? upper : lo;
    }

    forcedinline float operator() (float x) const noexcept
    {
        float y = x + shift;
        levelAndClip (y, gain, lo, hi);
        return y;
    }

    /** Every lane of a GCC vector finished in place (v - 0 is v in every lane, -0 as well). */
    template <typename Lanes>
    forcedinline void finishLanes (Lanes& x) const noexcept
    {
        const Lanes zero {};
        x += shift - zero;
        levelAndClip (x, gain - zero, lo - zero, hi - zero);
    }
};

/** No finish: the signal left as it is, for a pass that a smoother or a table follows. */
struct Unfinished
{
    forcedinline float operator() (float x) const noexcept { return x; }

    template <typename Lanes>
    forcedinline void finishLanes (Lanes&) const noexcept {}
};
