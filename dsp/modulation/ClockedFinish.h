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

    /** y times the gain, clipped. */
    static forcedinline float levelAndClip (float y, float gain, float lo, float hi) noexcept
    {
        const float levelled = y * gain;
        const float upper = levelled < hi ? levelled : hi;
        return upper > lo ? upper : lo;
    }

    forcedinline float operator() (float x) const noexcept { return levelAndClip (x + shift, gain, lo, hi); }
};
