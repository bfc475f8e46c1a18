#pragma once

#include "dsp/effects/units/reverb/PlateDelayRing.h"

#include <array>

/** A fixed delay of the plate tank with four taps at whole-sample distances: tap 0 is the
    end (the length), taps 1-3 inner outputs. Taps are read before the new sample is written. */
class TankDelay
{
public:
    void prepare (int lengthInSamples, int tap1, int tap2, int tap3)
    {
        taps = { lengthInSamples, tap1, tap2, tap3 };
        ring.allocate (lengthInSamples);
    }

    void reset() noexcept { ring.clear(); }

    float tap (int index) const noexcept { return ring.read (taps[(size_t) index]); }
    void write (float sample) noexcept { ring.write (sample); }

    size_t getMemorySamples() const noexcept { return ring.getSize(); }

private:
    PlateDelayRing ring;
    std::array<int, 4> taps {};
};
